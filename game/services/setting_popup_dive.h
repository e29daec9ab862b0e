#pragma once
// SettingPopupDive: the loadout's settings popup. Its sliders set the master, music and
// sound-effect volumes and the tilt sensitivity at once (mixer, steering, player data in memory);
// confirming saves the player data and the player settings, closing otherwise keeps the changes
// unsaved.

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frame/a_state.h"

class CharacterControllerDive;
class DataDeleteConfirmationDive;

class SettingPopupDive : public engine::Component {
  NIMBORA_COMPONENT(SettingPopupDive)
 public:
  static constexpr float k_MinVolume = -70.0f;
  static constexpr float k_MinSens = 70.0f;
  static constexpr float k_MaxSens = 100.0f;
  static constexpr const char* k_MasterVolumeFloatName = "MasterVolume";
  static constexpr const char* k_MusicVolumeFloatName = "MusicVolume";
  static constexpr const char* k_MasterSFXVolumeFloatName = "MasterSFXVolume";
  static constexpr int k_CheatCoins = 90000;
  static constexpr int k_CheatPremium = 200;

  // The sound manager's mixer when left empty.
  std::shared_ptr<engine::AudioMixer> mixer;
  engine::Ref<engine::Slider> masterSlider, musicSlider, masterSFXSlider;  // 0 to 1
  engine::Ref<engine::Slider> Accelerometr;                                // 0 to its authored maximum
  engine::Ref<engine::Text> sensValue;
  engine::Ref<AState> loadoutState;
  engine::Ref<DataDeleteConfirmationDive> confirmationPopup;
  engine::Ref<CharacterControllerDive> charControl;
  bool isOnlyMasterVolumeSlider = false;

  float m_MasterVolume = 0.0f;
  float m_MusicVolume = 0.0f;
  float m_MasterSFXVolume = 0.0f;

  void Open();
  void UpdateUI();
  void Close();
  void CloseWithoutSave();
  void DeleteData();
  void MasterVolumeChangeValue(float value);
  void MusicVolumeChangeValue(float value);
  void MasterSFXVolumeChangeValue(float value);
  void AccelSensChange(float value);
  void GetCheatCoins() {}

  // The mappings between slider positions and what they set; M is the sensitivity slider's maximum.
  static float SliderToAttenuation(float value) { return (1.0f - value) * k_MinVolume; }
  static float AttenuationToSlider(float decibels) { return decibels / -k_MinVolume + 1.0f; }
  static float SliderToSensitivity(float value, float M) {
    return (k_MaxSens - k_MinSens) / M * value + k_MinSens;
  }
  static float SensitivityToSlider(float sensitivity, float M) {
    return (sensitivity - k_MinSens) / ((k_MaxSens - k_MinSens) / M);
  }

  static void Reflect(engine::TypeBuilder<SettingPopupDive>& t);

 private:
  engine::AudioMixer* Mixer() const;
  float SensitivityMaximum() const;
  void SetVolume(const char* parameter, float value, float& member);
  void ShowSensitivity(float sliderValue);

  engine::Ref<engine::Button> cheatGetCoinsButton;
};
