/*
 * Turns slider movements into mixer volumes and a tilt sensitivity, and turns the current values
 * back into slider positions when the popup opens. A volume handler converts its slider position,
 * hands the result to the mixer and copies it into the player data; the tilt handler goes through
 * the character controller instead. Opening reads the volumes from the mixer but the sensitivity
 * from the player data. The handlers make no save call themselves: that is left to Close.
 */
#include "game/services/setting_popup_dive.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/services/data_delete_confirmation_dive.h"
#include "game/services/player_settings.h"

namespace {

std::string FloatText(float value) {
  // The shortest text that reads back as the same float fits easily in 32 characters. to_chars
  // writes no terminator, so the string is cut at the end pointer it returns: 1.5 gives "1.5" and
  // 2.0 gives "2".
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

void SettingPopupDive::Open() {
  sceneObject().SetActive(true);
  if (cheatGetCoinsButton) cheatGetCoinsButton->sceneObject().SetActive(false);
  UpdateUI();
}

// A mixer set on the popup wins over the sound manager's. The result is null when neither exists,
// so callers must check it.
engine::AudioMixer* SettingPopupDive::Mixer() const {
  if (mixer) return mixer.get();
  SoundManager* sound = SoundManager::Instance();
  return sound ? sound->mixer.get() : nullptr;
}

float SettingPopupDive::SensitivityMaximum() const {
  // A slider authored with no range would divide by zero: it counts as a range of 1.
  const float maximum = Accelerometr ? Accelerometr->maxValue() : 1.0f;
  return maximum > 0.0f ? maximum : 1.0f;
}

void SettingPopupDive::UpdateUI() {
  engine::AudioMixer* audio = Mixer();
  // Without a mixer the members keep their earlier values and the sliders are still placed from
  // them.
  if (!audio) {
    engine::Log::Error("The settings popup has no audio mixer to show the volumes of", this);
  } else {
    audio->GetFloat(k_MasterVolumeFloatName, m_MasterVolume);
    audio->GetFloat(k_MusicVolumeFloatName, m_MusicVolume);
    audio->GetFloat(k_MasterSFXVolumeFloatName, m_MasterSFXVolume);
  }
  // Setting a slider runs its callback, which writes the values just read back again: the
  // members are copied first so that no callback can see a half-updated popup.
  const float master = m_MasterVolume, music = m_MusicVolume, sfx = m_MasterSFXVolume;
  // The scale is linear between -70 and 0: -35 gives -35 / 70 + 1 = 0.5, 0 gives 1 and -70 gives
  // 0.
  if (masterSlider) masterSlider->SetValue(AttenuationToSlider(master));
  // This return also leaves the sensitivity slider and its label untouched.
  if (isOnlyMasterVolumeSlider) return;
  if (musicSlider) musicSlider->SetValue(AttenuationToSlider(music));
  if (masterSFXSlider) masterSFXSlider->SetValue(AttenuationToSlider(sfx));
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Error("There is no player data to show the tilt sensitivity of", this);
    return;
  }
  if (!Accelerometr) return;
  // With a maximum of 3, a stored sensitivity of 85 gives (85 - 70) / (30 / 3) = 1.5. The label is
  // then filled from the position the slider reports, so the two agree.
  Accelerometr->SetValue(SensitivityToSlider(data->accelerometerSens(), SensitivityMaximum()));
  ShowSensitivity(Accelerometr->value());
}

// Missing player data is logged but does not stop the player settings from being saved or the
// popup from closing.
void SettingPopupDive::Close() {
  if (PlayerDataDive* data = PlayerDataDive::Instance())
    data->Save();
  else
    engine::Log::Error("There is no player data to save the settings in", this);
  PlayerSettings::Save();
  sceneObject().SetActive(false);
}

// Restores nothing: the handlers have already changed the mixer, the steering and the player data
// in memory.
void SettingPopupDive::CloseWithoutSave() {
  sceneObject().SetActive(false);
}

void SettingPopupDive::DeleteData() {
  if (!confirmationPopup) {
    engine::Log::Error("The settings popup has no deletion confirmation to open", this);
    return;
  }
  confirmationPopup->Open(loadoutState.get());
}

// Stores the converted value before looking for the mixer, so the calling handler can still pass
// it to the player data when there is none. A slider at 0.5 gives (1 - 0.5) * -70 = -35.
void SettingPopupDive::SetVolume(const char* parameter, float value, float& member) {
  member = SliderToAttenuation(value);
  if (engine::AudioMixer* audio = Mixer())
    audio->SetFloat(parameter, member);
  else
    engine::Log::Error("The settings popup has no audio mixer to set the volume on", this);
}

void SettingPopupDive::MasterVolumeChangeValue(float value) {
  SetVolume(k_MasterVolumeFloatName, value, m_MasterVolume);
  if (PlayerDataDive* data = PlayerDataDive::Instance()) data->SetMasterVolume(m_MasterVolume);
}

void SettingPopupDive::MusicVolumeChangeValue(float value) {
  SetVolume(k_MusicVolumeFloatName, value, m_MusicVolume);
  if (PlayerDataDive* data = PlayerDataDive::Instance()) data->SetMusicVolume(m_MusicVolume);
}

void SettingPopupDive::MasterSFXVolumeChangeValue(float value) {
  SetVolume(k_MasterSFXVolumeFloatName, value, m_MasterSFXVolume);
  if (PlayerDataDive* data = PlayerDataDive::Instance()) data->SetMasterSFXVolume(m_MasterSFXVolume);
}

// Must use the same maximum as UpdateUI, or the two mappings stop being inverses. With a maximum
// of 3, position 1.5 gives 30 / 3 * 1.5 + 70 = 85.
void SettingPopupDive::AccelSensChange(float value) {
  const float sensitivity = SliderToSensitivity(value, SensitivityMaximum());
  if (charControl) charControl->SetAccelSens(sensitivity);
  ShowSensitivity(value);
  // The value is read back from the controller when there is one, so the player data records what
  // the steering really holds.
  if (PlayerDataDive* data = PlayerDataDive::Instance())
    data->SetAccelerometerSens(charControl ? charControl->AccelSens() : sensitivity);
}

void SettingPopupDive::ShowSensitivity(float sliderValue) {
  // The label shows the slider position plus one, not the sensitivity: position 0 reads "1".
  if (sensValue) sensValue->text = FloatText(sliderValue + 1.0f);
}

void SettingPopupDive::Reflect(engine::TypeBuilder<SettingPopupDive>& t) {
  // The three volume members are not registered, since UpdateUI refills them from the mixer.
  t.Field("mixer", &SettingPopupDive::mixer)
      .Field("masterSlider", &SettingPopupDive::masterSlider)
      .Field("musicSlider", &SettingPopupDive::musicSlider)
      .Field("masterSFXSlider", &SettingPopupDive::masterSFXSlider)
      .Field("Accelerometr", &SettingPopupDive::Accelerometr)
      .Field("cheatGetCoinsButton", &SettingPopupDive::cheatGetCoinsButton)
      .Field("sensValue", &SettingPopupDive::sensValue)
      .Field("loadoutState", &SettingPopupDive::loadoutState)
      .Field("confirmationPopup", &SettingPopupDive::confirmationPopup)
      .Field("charControl", &SettingPopupDive::charControl)
      .Field("isOnlyMasterVolumeSlider", &SettingPopupDive::isOnlyMasterVolumeSlider)
      .Op("Open", &SettingPopupDive::Open)
      .Op("Close", &SettingPopupDive::Close)
      .Op("CloseWithoutSave", &SettingPopupDive::CloseWithoutSave)
      .Op("DeleteData", &SettingPopupDive::DeleteData)
      .Op("MasterVolumeChangeValue", &SettingPopupDive::MasterVolumeChangeValue)
      .Op("MusicVolumeChangeValue", &SettingPopupDive::MusicVolumeChangeValue)
      .Op("MasterSFXVolumeChangeValue", &SettingPopupDive::MasterSFXVolumeChangeValue)
      .Op("AccelSensChange", &SettingPopupDive::AccelSensChange)
      .Op("GetCheatCoins", &SettingPopupDive::GetCheatCoins);
}

NIMBORA_REGISTER_COMPONENT(SettingPopupDive, "SettingPopupDive", engine::Component)
