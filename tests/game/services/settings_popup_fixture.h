/*
 * Builds a complete settings popup in code for each test and gives helpers to read its effects.
 * SetUp goes from the data outwards: it saves fresh progress, starts counting saves, makes the
 * mixer, controller and loadout, and then wires the popup to them. In a test, moving a slider runs
 * a listener that calls the popup, and the results are read back through Mixer() and Data().
 * Data() looks up the current instance each time because Reload() replaces it.
 */
#pragma once
// The settings popup as a loadout holds it: four sliders wired to their callbacks the way content
// binds them, a sensitivity label, a character controller, a deletion confirmation owned by a
// loadout that records its resets, the sound manager's mixer, and a started player data in a
// fresh data folder, counting the saves made once set up.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/data/save_folder_fixture.h"
#include "game/frame/a_state.h"
#include "game/services/data_delete_confirmation_dive.h"
#include "game/services/loadout_reset.h"
#include "game/services/player_settings.h"
#include "game/services/setting_popup_dive.h"

// A loadout that records what a deletion asks of it, and the progress it saw then.
class RecordingLoadout : public AState, public LoadoutReset {
  NIMBORA_COMPONENT(RecordingLoadout)
 public:
  void Enter(AState*) override {}
  void Exit(AState*) override {}
  void Tick() override {}
  GameStateName GetName() const override { return GameStateName::LOADOUT; }
  // Reads the coins at the moment of the call, which shows whether the progress had already been
  // replaced when the loadout was reset.
  void ResetCharacterAndAccessories() override {
    ++resets;
    coinsAtReset = PlayerDataDive::Instance()->coins().GetValue();
  }
  void Refresh(bool animated) override {
    ++refreshes;
    refreshedAnimated = animated;
    // Stays false when a refresh comes before the first reset, so a wrong order of the two calls
    // can be seen afterwards.
    resetBeforeRefresh = resets > 0;
  }
  int resets = 0;
  int refreshes = 0;
  // The starting values differ from what a deletion should leave behind: -1 is not the 0 coins of
  // fresh progress, and an animated flag that begins as true turns false only if Refresh really
  // ran.
  int coinsAtReset = -1;
  bool refreshedAnimated = true;
  bool resetBeforeRefresh = false;
};

class SettingsPopupTest : public SaveFolderTest {
 protected:
  static constexpr float kSensMaximum = 9.0f;

  void SetUp() override {
    SaveFolderTest::SetUp();
    PlayerSettings::Reset();
    PlayerDataDive::Create();
    // Saved before the hook is installed, so this file is there for Reload() to read but does not
    // add to the count.
    ASSERT_TRUE(Data().Save());
    engine::AtomicFileWriter::SetStepHook([this](engine::FileWriteStep step) {
      // The hook is told the step of a write, so counting one step alone keeps a single save from
      // being counted several times.
      if (step == engine::FileWriteStep::Rename) ++saves;
    });

    mixer = std::make_shared<engine::AudioMixer>();
    mixer->name = "Main";
    mixer->AddGroup("Master");
    mixer->AddGroup("Music", "Master");
    mixer->AddGroup("SFX", "Master");
    mixer->ExposeParameter("MasterVolume", "Master");
    mixer->ExposeParameter("MusicVolume", "Music");
    mixer->ExposeParameter("MasterSFXVolume", "SFX");
    sound = engine::SceneObject::Create("Sound")->AddComponent<SoundManager>();
    sound->mixer = mixer;

    controller = engine::SceneObject::Create("Character")->AddComponent<CharacterControllerDive>();
    // The controller starts from the stored sensitivity, so it agrees with the player data before
    // the popup is opened.
    controller->SetAccelSens(Data().accelerometerSens());
    loadout = engine::SceneObject::Create("Loadout")->AddComponent<RecordingLoadout>();

    engine::SceneObject* popupObject = engine::SceneObject::Create("Settings");
    popup = popupObject->AddComponent<SettingPopupDive>();
    // The listener captures the fixture and looks up popup when it runs, so popup has to be set
    // before a slider is moved with notification.
    master = AddSlider(popupObject, "Master", 1.0f, [this](float v) { popup->MasterVolumeChangeValue(v); });
    music = AddSlider(popupObject, "Music", 1.0f, [this](float v) { popup->MusicVolumeChangeValue(v); });
    sfx = AddSlider(popupObject, "SFX", 1.0f, [this](float v) { popup->MasterSFXVolumeChangeValue(v); });
    sens = AddSlider(popupObject, "Sens", kSensMaximum, [this](float v) { popup->AccelSensChange(v); });
    popup->masterSlider = master;
    popup->musicSlider = music;
    popup->masterSFXSlider = sfx;
    popup->Accelerometr = sens;
    popup->sensValue = Child(popupObject, "SensValue")->AddComponent<engine::Text>();
    popup->charControl = controller;
    popup->loadoutState = loadout;
    confirmation = engine::SceneObject::Create("Confirm")->AddComponent<DataDeleteConfirmationDive>();
    confirmation->sceneObject().SetActive(false);
    popup->confirmationPopup = confirmation;
    // Left inactive once everything is wired, so that a test can see Open turn it on.
    popupObject->SetActive(false);
  }

  void TearDown() override {
    // The player settings are static and would otherwise carry a test's changes into the next one.
    PlayerSettings::Reset();
    SaveFolderTest::TearDown();
  }

  static engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->transform().SetParent(&parent->transform(), false);
    return child;
  }

  // Makes a child slider that starts at 0. The listener is added last, so that setting up the
  // range and the value cannot call the popup.
  template <class Callback>
  engine::Slider* AddSlider(engine::SceneObject* parent, const std::string& name, float maximum,
                            Callback callback) {
    auto* slider = Child(parent, name)->AddComponent<engine::Slider>();
    slider->SetMaxValue(maximum);
    slider->SetValueWithoutNotify(0.0f);
    slider->onValueChanged.AddListener(std::move(callback));
    return slider;
  }

  float Mixer(const char* parameter) const {
    // A value that no test expects, so a failed read cannot pass for a real volume.
    float value = 1234.0f;
    EXPECT_TRUE(mixer->GetFloat(parameter, value)) << parameter;
    return value;
  }

  // The progress as the save file has it now.
  void Reload() {
    // The old instance has to go before Create can load a new one, so references taken from Data()
    // earlier must not be used after this.
    PlayerDataDive::DestroyInstance();
    PlayerDataDive::Create();
  }

  PlayerDataDive& Data() { return *PlayerDataDive::Instance(); }

  engine::Engine engine;
  std::shared_ptr<engine::AudioMixer> mixer;
  // The raw pointers do not own their objects, which live in the engine's scene. One whose object
  // a test has destroyed must not be used again.
  SoundManager* sound = nullptr;
  CharacterControllerDive* controller = nullptr;
  RecordingLoadout* loadout = nullptr;
  SettingPopupDive* popup = nullptr;
  DataDeleteConfirmationDive* confirmation = nullptr;
  engine::Slider *master = nullptr, *music = nullptr, *sfx = nullptr, *sens = nullptr;
  int saves = 0;
};
