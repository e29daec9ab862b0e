/*
 * Checks how the settings popup turns slider positions into mixer volumes and steering
 * sensitivity, and when those values reach the disk. Most tests open the popup, move a slider,
 * then read the mixer, the character controller and the player data that the slider's callback
 * should have updated. Saving is judged apart from that, by the fixture's save count and by
 * loading the progress again. The deletion tests go from the popup through its confirmation to a
 * loadout that records its calls. The last fixture loads a scene from JSON instead, so that a
 * binding by operation name is exercised too.
 */
#include "game/services/setting_popup_dive.h"

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/files/file_io.h"
#include "game/services/settings_popup_fixture.h"
#include "support/temp_content.h"

NIMBORA_REGISTER_LOCAL_COMPONENT(RecordingLoadout, "test.RecordingLoadout", AState)

TEST(SettingPopupMappingTest, VolumesAreLinearInDecibelsAndSensitivityRunsFrom70To100) {
  struct Case {
    float slider;
    float decibels;
  };
  // The volume is 70 * (slider - 1) decibels, so 0.25 gives -52.5. Testing each pair both ways
  // shows that the two functions undo one another at these points.
  for (const Case& c : {Case{1.0f, 0.0f}, Case{0.0f, -70.0f}, Case{0.5f, -35.0f}, Case{0.25f, -52.5f}}) {
    SCOPED_TRACE(c.slider);
    EXPECT_FLOAT_EQ(SettingPopupDive::SliderToAttenuation(c.slider), c.decibels);
    EXPECT_FLOAT_EQ(SettingPopupDive::AttenuationToSlider(c.decibels), c.slider);
  }
  // The second argument is the slider's maximum. Sensitivity is 70 + 30 * value / maximum, so 4.5
  // out of 9 gives 85.
  EXPECT_FLOAT_EQ(SettingPopupDive::SliderToSensitivity(0.0f, 9.0f), 70.0f);
  EXPECT_FLOAT_EQ(SettingPopupDive::SliderToSensitivity(9.0f, 9.0f), 100.0f);
  EXPECT_FLOAT_EQ(SettingPopupDive::SliderToSensitivity(4.5f, 9.0f), 85.0f);
  EXPECT_FLOAT_EQ(SettingPopupDive::SensitivityToSlider(85.0f, 9.0f), 4.5f);
  // With a maximum of 1 the top sensitivity lands on 1, so the result scales with the slider and
  // is not tied to a range of 9.
  EXPECT_FLOAT_EQ(SettingPopupDive::SensitivityToSlider(100.0f, 1.0f), 1.0f);
}

TEST_F(SettingsPopupTest, OpensOnTheStoredDefaultsWithTheSensitivityAtHalfItsRange) {
  popup->Open();
  EXPECT_TRUE(popup->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(master->value(), 1.0f);
  EXPECT_FLOAT_EQ(music->value(), 1.0f);
  EXPECT_FLOAT_EQ(sfx->value(), 1.0f);
  EXPECT_FLOAT_EQ(sens->value(), 4.5f);
  // The label reads one more than the slider, so a range of 0 to 9 is shown as 1 to 10.
  EXPECT_EQ(popup->sensValue->text, "5.5");
  EXPECT_FLOAT_EQ(controller->AccelSens(), 85.0f);
  EXPECT_FLOAT_EQ(Data().accelerometerSens(), 85.0f);
}

TEST_F(SettingsPopupTest, OpeningShowsWhatTheMixerAndThePlayerDataHold) {
  // The mixer is set directly and the stored volumes are left alone, so the sliders below can
  // match only if opening reads the mixer. For example, -17.5 dB is a quarter of the way down to
  // -70 and must show as 0.75.
  mixer->SetFloat("MasterVolume", -35.0f);
  mixer->SetFloat("MusicVolume", -70.0f);
  mixer->SetFloat("MasterSFXVolume", -17.5f);
  Data().SetAccelerometerSens(100.0f);
  popup->Open();
  EXPECT_FLOAT_EQ(master->value(), 0.5f);
  EXPECT_FLOAT_EQ(music->value(), 0.0f);
  EXPECT_FLOAT_EQ(sfx->value(), 0.75f);
  EXPECT_FLOAT_EQ(sens->value(), 9.0f);
  EXPECT_EQ(popup->sensValue->text, "10");
  // The popup's own field holds the volume in decibels, not the slider's 0.
  EXPECT_FLOAT_EQ(popup->m_MusicVolume, -70.0f);
  // The callbacks that setting the sliders ran wrote back the same values.
  EXPECT_FLOAT_EQ(Mixer("MasterVolume"), -35.0f);
  EXPECT_FLOAT_EQ(Mixer("MasterSFXVolume"), -17.5f);
  EXPECT_FLOAT_EQ(controller->AccelSens(), 100.0f);
}

TEST_F(SettingsPopupTest, SlidersActAtOnceOnTheMixerTheSteeringAndThePlayerData) {
  popup->Open();
  // SetValue runs the bound callback, so the effects can be read at once, without closing the
  // popup.
  music->SetValue(0.0f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -70.0f);
  EXPECT_FLOAT_EQ(Data().musicVolume(), -70.0f);
  master->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Mixer("MasterVolume"), -35.0f);
  EXPECT_FLOAT_EQ(Data().masterVolume(), -35.0f);
  sfx->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Mixer("MasterSFXVolume"), -52.5f);
  EXPECT_FLOAT_EQ(Data().masterSFXVolume(), -52.5f);
  sens->SetValue(9.0f);
  EXPECT_FLOAT_EQ(controller->AccelSens(), 100.0f);
  EXPECT_FLOAT_EQ(Data().accelerometerSens(), 100.0f);
  EXPECT_EQ(popup->sensValue->text, "10");
  sens->SetValue(0.0f);
  EXPECT_FLOAT_EQ(controller->AccelSens(), 70.0f);
  EXPECT_EQ(popup->sensValue->text, "1");
  EXPECT_EQ(saves, 0) << "moving a slider never saves";
}

TEST_F(SettingsPopupTest, ConfirmingSavesTheChanges) {
  popup->Open();
  music->SetValue(0.0f);
  sens->SetValue(9.0f);
  popup->Close();
  EXPECT_FALSE(popup->sceneObject().activeSelf());
  // At least one save is required, not exactly one, so closing may write more than once without
  // failing here.
  EXPECT_GE(saves, 1);
  // The reload throws away the values in memory, so what is read below must have come from the
  // file.
  Reload();
  EXPECT_FLOAT_EQ(Data().musicVolume(), -70.0f);
  EXPECT_FLOAT_EQ(Data().accelerometerSens(), 100.0f);
}

TEST_F(SettingsPopupTest, ClosingWithoutSavingKeepsTheChangesInMemoryButNotInTheFile) {
  popup->Open();
  music->SetValue(0.0f);
  popup->CloseWithoutSave();
  EXPECT_FALSE(popup->sceneObject().activeSelf());
  EXPECT_EQ(saves, 0);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -70.0f);
  EXPECT_FLOAT_EQ(Data().musicVolume(), -70.0f);
  // Memory still holds -70 dB at this point. The reload brings back the 0 dB that SetUp saved
  // before the popup was opened.
  Reload();
  EXPECT_FLOAT_EQ(Data().musicVolume(), 0.0f) << "the file still has the setting from before";
}

TEST_F(SettingsPopupTest, OnlyTheMasterSliderLeavesTheOtherControlsUntouched) {
  // The flag has to be set before Open, since it decides which controls opening fills in.
  popup->isOnlyMasterVolumeSlider = true;
  mixer->SetFloat("MasterVolume", -35.0f);
  mixer->SetFloat("MusicVolume", -70.0f);
  // These marker values are set without running the callbacks. A notified 0.3 would write -49 dB
  // to the mixer and spoil the check that it still holds -70.
  music->SetValueWithoutNotify(0.3f);
  sens->SetValueWithoutNotify(2.0f);
  popup->sensValue->text = "unchanged";
  popup->Open();
  EXPECT_FLOAT_EQ(master->value(), 0.5f);
  EXPECT_FLOAT_EQ(music->value(), 0.3f);
  EXPECT_FLOAT_EQ(sens->value(), 2.0f);
  EXPECT_EQ(popup->sensValue->text, "unchanged");
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -70.0f);
}

TEST_F(SettingsPopupTest, WithoutItsOwnMixerThePopupUsesTheSoundManagers) {
  // The fixture gives its mixer to the sound manager alone, so a change seen through Mixer()
  // proves that the popup fell back to it.
  ASSERT_EQ(popup->mixer, nullptr);
  popup->Open();
  master->SetValue(0.0f);
  EXPECT_FLOAT_EQ(Mixer("MasterVolume"), -70.0f);
}

TEST_F(SettingsPopupTest, WithNoMixerAtAllTheSlidersStillReachThePlayerDataAndSayWhatIsMissing) {
  engine::Destroy(sound->sceneObject());
  // The frame lets the destruction finish, so that no sound manager is left when the popup looks
  // for a mixer.
  engine.Step(0.02f);
  ASSERT_EQ(SoundManager::Instance(), nullptr);
  // Capturing starts before Open, so the error is caught whether opening or moving the slider
  // reports it.
  engine::LogCapture log;
  popup->Open();
  music->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Data().musicVolume(), -35.0f);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "The settings popup has no audio mixer to set the volume on"));
}

TEST_F(SettingsPopupTest, DeletingAsksFirstAndDenyingKeepsTheProgress) {
  Data().SetCoins(SecureIntValue(500));
  ASSERT_TRUE(Data().Save());
  // The save above was counted as well, so the count restarts here and the zero below speaks for
  // the deletion dialogue alone.
  saves = 0;
  popup->Open();
  popup->DeleteData();
  EXPECT_TRUE(confirmation->sceneObject().activeSelf());
  // Asking passes the popup's loadout on to the confirmation, which is what resets it when the
  // player confirms.
  EXPECT_EQ(confirmation->m_LoadoutState.get(), loadout);
  confirmation->Deny();
  EXPECT_FALSE(confirmation->sceneObject().activeSelf());
  EXPECT_EQ(Data().coins().GetValue(), 500);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(loadout->resets, 0);
}

TEST_F(SettingsPopupTest, ConfirmedDeletionResetsTheProgressKeepsTheSettingsAndResetsTheLoadout) {
  // Three things a deletion has to undo: the coins, a second character, and the index that selects
  // that character.
  Data().SetCoins(SecureIntValue(500));
  Data().characters().push_back("Bo");
  Data().SetUsedCharacter(1);
  popup->Open();
  music->SetValue(0.0f);
  sens->SetValue(9.0f);
  // Cleared just before the deletion, so that the expected single save can be nothing but the
  // fresh progress.
  saves = 0;
  popup->DeleteData();
  confirmation->Confirm();
  EXPECT_FALSE(confirmation->sceneObject().activeSelf());
  EXPECT_EQ(saves, 1) << "the fresh progress is saved at once";
  EXPECT_EQ(loadout->resets, 1);
  EXPECT_EQ(loadout->coinsAtReset, 0) << "the loadout is reset from the fresh progress";
  EXPECT_EQ(loadout->refreshes, 1);
  EXPECT_TRUE(loadout->resetBeforeRefresh);
  EXPECT_FALSE(loadout->refreshedAnimated);
  Reload();
  EXPECT_EQ(Data().coins().GetValue(), 0);
  // Fresh progress owns one character, selected by index 0, and one theme. The two settings
  // changed above must survive the same reset.
  EXPECT_EQ(Data().characters(), std::vector<std::string>{"Ad"});
  EXPECT_EQ(Data().usedCharacter(), 0);
  EXPECT_EQ(Data().themes(), std::vector<std::string>{"The Great Canyon"});
  EXPECT_FLOAT_EQ(Data().musicVolume(), -70.0f);
  EXPECT_FLOAT_EQ(Data().accelerometerSens(), 100.0f);
}

TEST_F(SettingsPopupTest, AConfirmationWithoutALoadoutStillDeletesAndSaysWhatIsMissing) {
  Data().SetCoins(SecureIntValue(500));
  // Cleared before DeleteData, because that call hands the loadout to the confirmation.
  popup->loadoutState = nullptr;
  popup->DeleteData();
  engine::LogCapture log;
  confirmation->Confirm();
  EXPECT_EQ(Data().coins().GetValue(), 0);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "The progress was deleted but there is no loadout to refresh"));
  EXPECT_FALSE(confirmation->sceneObject().activeSelf());
}

TEST_F(SettingsPopupTest, ThePlayerSettingsAreSavedOnConfirmAndOnlyThen) {
  // These settings live in a file of their own, so closing without saving is checked by that
  // file's absence and not by the save count.
  PlayerSettings::Current().reducedFlashing = true;
  popup->Open();
  popup->CloseWithoutSave();
  EXPECT_FALSE(engine::FileExists(PlayerSettings::FilePath()));
  popup->Open();
  popup->Close();
  // Reset drops the value in memory, so the next read can be true only if it comes from the file.
  PlayerSettings::Reset();
  EXPECT_TRUE(PlayerSettings::ReducedFlashing());
}

// The popup as content writes it: the slider's change event bound to the popup's operation.
class SettingsPopupContentTest : public SaveFolderTest {
 protected:
  // The mixer and scene files must be written before LoadScene, which resolves the mixer's name,
  // the slider's path and the bound operation from them.
  void SetUp() override {
    SaveFolderTest::SetUp();
    PlayerDataDive::Create();
    content.Write("mixers/Main.json",
                  R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
      "parameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "MusicVolume", "group": "Music"}]})");
    content.Scene("Menu", R"({"objects": [{"name": "Settings",
      "components": [{"type": "SettingPopupDive", "fields": {"mixer": "Main", "musicSlider": "Settings/Music",
          "isOnlyMasterVolumeSlider": false}}],
      "children": [{"name": "Music", "components": [{"type": "Slider", "fields": {"onValueChanged": [
          {"target": "Settings", "component": "SettingPopupDive", "operation": "MusicVolumeChangeValue"}]}}]}]}]})");
    engine::SceneManager::Get().LoadScene("Menu");
  }
  // Declared before the engine, so it is constructed first and destroyed last, and the content
  // folder outlives the engine that reads from it.
  test::TempContent content;
  engine::Engine engine;
};

TEST_F(SettingsPopupContentTest, ASliderBoundInContentActsOnTheMixerAtOnce) {
  auto* popup =
      engine::SceneManager::Get().GetActiveScene()->FindRoot("Settings")->GetComponent<SettingPopupDive>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->mixer, nullptr);
  // Open is not called here, and no listener is added in code, so the change can reach the mixer
  // only through the binding in the JSON.
  popup->musicSlider->SetValue(0.5f);
  float music = 0.0f;
  ASSERT_TRUE(popup->mixer->GetFloat("MusicVolume", music));
  EXPECT_FLOAT_EQ(music, -35.0f);
  EXPECT_FLOAT_EQ(PlayerDataDive::Instance()->musicVolume(), -35.0f);
}
