#include "game/services/player_settings_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/file_io.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/save_folder_fixture.h"
#include "game/menu/load_out_state_dive.h"
#include "game/services/player_settings.h"
#include "integration/shipped_game_fixture.h"

namespace {

// A panel with every control wired the way content binds them, in a fresh data folder, counting
// the settings files written once set up.
class ControlsPanelTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    // Comes after the base SetUp, so that settings cached by an earlier test are dropped and the
    // next load looks in this test's folder.
    PlayerSettings::Reset();
    engine::Input::SetSource(source);
    engine::SceneObject* object = engine::SceneObject::Create("Controls");
    panel = object->AddComponent<PlayerSettingsPanel>();
    // The callbacks look up panel when they run, so it has to be set before a slider can move.
    deadZone = AddSlider(object, 0.0f, 0.9f, [this](float v) { panel->DeadZoneChange(v); });
    curve = AddSlider(object, 0.25f, 4.0f, [this](float v) { panel->ResponseCurveChange(v); });
    keyRamp = AddSlider(object, 0.0f, 2.0f, [this](float v) { panel->KeyRampChange(v); });
    panel->deadZoneSlider = deadZone;
    panel->responseCurveSlider = curve;
    panel->keyRampSlider = keyRamp;
    // Going through pointers to the Ref members lets one loop give each of the nine labels a Text
    // of its own.
    for (engine::Ref<engine::Text>* label :
         {&panel->calibrationText, &panel->deadZoneValue, &panel->responseCurveValue, &panel->keyRampValue,
          &panel->steeringText, &panel->cameraShakeText, &panel->reducedFlashingText,
          &panel->highContrastHazardsText, &panel->fullscreenText})
      *label = Child(object)->AddComponent<engine::Text>();
    // Hidden once everything is wired, so a test starts with the panel closed and Open has to show
    // it.
    object->SetActive(false);
    // A file gets its final name in the rename step, so counting renames counts finished files,
    // however many steps came before.
    engine::AtomicFileWriter::SetStepHook([this](engine::FileWriteStep step) {
      if (step == engine::FileWriteStep::Rename) ++writes;
    });
  }

  void TearDown() override {
    // Input holds the source in static state; left in place, it would feed this test's script to
    // later ones.
    engine::Input::SetSource(nullptr);
    PlayerSettings::Reset();
    SaveFolderTest::TearDown();
  }

  static engine::SceneObject* Child(engine::SceneObject* parent) {
    engine::SceneObject* child = engine::SceneObject::Create("Control");
    child->transform().SetParent(&parent->transform(), false);
    return child;
  }

  engine::Slider* AddSlider(engine::SceneObject* parent, float minimum, float maximum,
                            std::function<void(float)> callback) {
    auto* slider = Child(parent)->AddComponent<engine::Slider>();
    slider->SetMinValue(minimum);
    slider->SetMaxValue(maximum);
    // Added after the range is set, so a value change caused by setting the range does not reach
    // the panel.
    slider->onValueChanged.AddListener(std::move(callback));
    return slider;
  }

  // The settings as the file has them now.
  static PlayerSettingsData InTheFile() { return PlayerSettings::Load(PlayerSettings::FilePath()); }

  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> source = std::make_shared<engine::ScriptedInputSource>();
  PlayerSettingsPanel* panel = nullptr;
  engine::Slider *deadZone = nullptr, *curve = nullptr, *keyRamp = nullptr;
  // Raised by the step hook for a test's own writes as well, so a test that writes a file itself
  // must set it back to 0 before counting.
  int writes = 0;
};

// One on/off switch of the panel: how to flip it, which label and setting belong to it, and the
// label's two texts. The members are plain function pointers, so the lambdas in the table must not
// capture anything.
struct SwitchCase {
  const char* name;
  void (*toggle)(PlayerSettingsPanel&);
  engine::Text* (*label)(const PlayerSettingsPanel&);
  bool (*setting)(const PlayerSettingsData&);
  const char* onText;
  const char* offText;
};

// A new switch gets its checks by adding an entry here; the loop in the test needs no change.
const SwitchCase kSwitches[] = {
    {"camera shake", [](PlayerSettingsPanel& p) { p.ToggleCameraShake(); },
     [](const PlayerSettingsPanel& p) { return p.cameraShakeText.get(); },
     [](const PlayerSettingsData& s) { return s.cameraShake; }, "Camera shake: On", "Camera shake: Off"},
    {"reduced flashing", [](PlayerSettingsPanel& p) { p.ToggleReducedFlashing(); },
     [](const PlayerSettingsPanel& p) { return p.reducedFlashingText.get(); },
     [](const PlayerSettingsData& s) { return s.reducedFlashing; }, "Reduced flashing: On",
     "Reduced flashing: Off"},
    {"high contrast", [](PlayerSettingsPanel& p) { p.ToggleHighContrastHazards(); },
     [](const PlayerSettingsPanel& p) { return p.highContrastHazardsText.get(); },
     [](const PlayerSettingsData& s) { return s.highContrastHazards; }, "High-contrast hazards: On",
     "High-contrast hazards: Off"},
    {"fullscreen", [](PlayerSettingsPanel& p) { p.ToggleFullscreen(); },
     [](const PlayerSettingsPanel& p) { return p.fullscreenText.get(); },
     [](const PlayerSettingsData& s) { return s.fullscreen; }, "Fullscreen: On", "Fullscreen: Off"},
};

TEST_F(ControlsPanelTest, EachSwitchFlipsShowsItsStateAndIsSavedAtOnce) {
  panel->Open();
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.name);
    // Read and not assumed, because the switches start differently: camera shake is on by default,
    // the others are off.
    const bool before = c.setting(PlayerSettings::Current());
    EXPECT_EQ(c.label(*panel)->text, before ? c.onText : c.offText);

    c.toggle(*panel);
    EXPECT_EQ(c.setting(PlayerSettings::Current()), !before);
    EXPECT_EQ(c.label(*panel)->text, before ? c.offText : c.onText);
    EXPECT_EQ(c.setting(InTheFile()), !before);

    // The second flip restores the starting value. After the loop the switches are therefore at
    // their defaults, and a single flip turns camera shake off but reduced flashing and high
    // contrast on.
    c.toggle(*panel);
    EXPECT_EQ(c.setting(PlayerSettings::Current()), before);
    EXPECT_EQ(c.label(*panel)->text, before ? c.onText : c.offText);
    EXPECT_EQ(c.setting(InTheFile()), before);
  }
  // What the game asks follows at once, without a confirm.
  panel->ToggleCameraShake();
  panel->ToggleReducedFlashing();
  panel->ToggleHighContrastHazards();
  EXPECT_FALSE(PlayerSettings::CameraShakeEnabled());
  EXPECT_TRUE(PlayerSettings::ReducedFlashing());
  EXPECT_TRUE(PlayerSettings::HighContrastHazards());
}

TEST_F(ControlsPanelTest, FullscreenSwitchedByTheWindowShowsInTheOpenPanel) {
  panel->Open();
  PlayerSettings::Current().fullscreen = true;  // as the window's key does
  // The setting was changed without a call to the panel, so the label needs a frame to catch up.
  engine.Step(0.02f);
  EXPECT_EQ(panel->fullscreenText->text, "Fullscreen: On");
  panel->ToggleFullscreen();
  EXPECT_FALSE(PlayerSettings::Current().fullscreen);
  EXPECT_EQ(panel->fullscreenText->text, "Fullscreen: Off");
}

TEST_F(ControlsPanelTest, OpeningShowsTheSavedValuesAndWritesNothing) {
  // Members not set here keep their defaults, which is why reduced flashing is expected to read
  // Off and the calibration text to be the uncalibrated one.
  PlayerSettingsData saved;
  saved.tilt.deadZone = 0.2f;
  saved.tilt.curve = 2.5f;
  saved.keyRampSeconds = 0.5f;
  saved.steering = SteeringDevice::Gamepad;
  saved.cameraShake = false;
  saved.highContrastHazards = true;
  PlayerSettings::Write(PlayerSettings::FilePath(), saved);
  // The write above went through the same hook and was counted; from here the count covers Open
  // alone.
  writes = 0;

  panel->Open();
  EXPECT_TRUE(panel->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(deadZone->value(), 0.2f);
  EXPECT_FLOAT_EQ(curve->value(), 2.5f);
  EXPECT_FLOAT_EQ(keyRamp->value(), 0.5f);
  EXPECT_EQ(panel->deadZoneValue->text, "0.20 g");
  EXPECT_EQ(panel->responseCurveValue->text, "2.50");
  EXPECT_EQ(panel->keyRampValue->text, "0.50 s");
  EXPECT_EQ(panel->steeringText->text, "Steering: Gamepad");
  EXPECT_EQ(panel->cameraShakeText->text, "Camera shake: Off");
  EXPECT_EQ(panel->reducedFlashingText->text, "Reduced flashing: Off");
  EXPECT_EQ(panel->highContrastHazardsText->text, "High-contrast hazards: On");
  EXPECT_EQ(panel->calibrationText->text, "hold the device as you play");
  // Moving the sliders to the saved values could fire their callbacks, and those save. Zero writes
  // shows that opening the panel does not set this off.
  EXPECT_EQ(writes, 0);
}

TEST_F(ControlsPanelTest, SlidersAndTheSteeringDeviceShowTheirValueAndAreSavedAtOnce) {
  panel->Open();
  deadZone->SetValue(0.3f);
  curve->SetValue(2.0f);
  keyRamp->SetValue(1.25f);
  // Values are shown with two decimals, so 0.3 becomes 0.30, followed by a unit for the dead zone
  // and the key ramp.
  EXPECT_EQ(panel->deadZoneValue->text, "0.30 g");
  EXPECT_EQ(panel->responseCurveValue->text, "2.00");
  EXPECT_EQ(panel->keyRampValue->text, "1.25 s");
  // The test has not called Save: the values are in the file because moving a slider stores it.
  const PlayerSettingsData file = InTheFile();
  EXPECT_FLOAT_EQ(file.tilt.deadZone, 0.3f);
  EXPECT_FLOAT_EQ(file.tilt.curve, 2.0f);
  EXPECT_FLOAT_EQ(file.keyRampSeconds, 1.25f);

  // One full round starting from Any. The fourth step is there to show that Gamepad wraps back to
  // Any.
  const struct {
    SteeringDevice device;
    const char* text;
  } cycle[] = {{SteeringDevice::Keys, "Steering: Keys"},
               {SteeringDevice::Mouse, "Steering: Mouse"},
               {SteeringDevice::Gamepad, "Steering: Gamepad"},
               {SteeringDevice::Any, "Steering: Any"}};
  // The table holds only from this starting point; from another device the rows would be out of
  // step.
  ASSERT_EQ(PlayerSettings::Current().steering, SteeringDevice::Any);
  for (const auto& step : cycle) {
    panel->NextSteeringDevice();
    EXPECT_EQ(PlayerSettings::Current().steering, step.device);
    EXPECT_EQ(panel->steeringText->text, step.text);
    EXPECT_EQ(InTheFile().steering, step.device);
  }
}

TEST_F(ControlsPanelTest, CalibratingMakesTheAttitudeHeldNowLevelAndKeepsIt) {
  panel->Open();
  // The squares add up to 0.09 + 0.36 + 0.5476 = 0.9976, so the length is close to 1, like gravity
  // on a device held still at a slant.
  source->SetAcceleration({0.3f, -0.6f, -0.74f});
  // This step makes the reading available to Calibrate. The step after Calibrate applies the new
  // rest attitude to the same reading, which then gives 0 for x and y.
  engine.Step(0.02f);
  panel->Calibrate();
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(engine::Input::acceleration().x, 0.0f);
  EXPECT_FLOAT_EQ(engine::Input::acceleration().y, 0.0f);
  EXPECT_EQ(panel->calibrationText->text, PlayerSettingsPanel::k_CalibratedText);
  // The file keeps the attitude as it was read, not the levelled values that Input reports
  // afterwards.
  EXPECT_EQ(InTheFile().tilt.rest, engine::Vec3(0.3f, -0.6f, -0.74f));

  panel->ResetCalibration();
  EXPECT_EQ(panel->calibrationText->text, "hold the device as you play");
  // Resetting is saved as well: the file holds the default rest again without a separate save.
  EXPECT_EQ(InTheFile().tilt.rest, engine::TiltShaping{}.rest);
}

TEST_F(ControlsPanelTest, OnlyADeviceThatLeansIsCalibratedAndTheHintSaysWhichIsInUse) {
  const struct {
    engine::TiltDevice device;
    bool recorded;
    const char* hint;
  } cases[] = {
      {engine::TiltDevice::Keys, false, "the keys need no calibrating"},
      {engine::TiltDevice::Mouse, false, "the mouse needs no calibrating"},
      {engine::TiltDevice::Gamepad, true, "rest the stick as you play"},
      {engine::TiltDevice::Accelerometer, true, "hold the device as you play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.device));
    panel->ResetCalibration();
    // The mouse far to the left, or a stick held slightly aside, at the moment of the press.
    source->SetTiltDevice(c.device);
    source->SetAcceleration({-0.9f, 0.0f, -0.44f});
    panel->Open();
    engine.Step(0.02f);
    EXPECT_EQ(panel->calibrationText->text, c.hint);
    const int writesBefore = writes;
    panel->Calibrate();
    engine.Step(0.02f);
    if (c.recorded) {
      EXPECT_EQ(panel->calibrationText->text, PlayerSettingsPanel::k_CalibratedText);
      EXPECT_EQ(InTheFile().tilt.rest, engine::Vec3(-0.9f, 0.0f, -0.44f));
      EXPECT_FLOAT_EQ(engine::Input::acceleration().x, 0.0f);
    } else {
      EXPECT_EQ(panel->calibrationText->text, c.hint);
      EXPECT_EQ(PlayerSettings::Current().tilt.rest, engine::TiltShaping{}.rest);
      EXPECT_EQ(writes, writesBefore) << "nothing changed, so nothing is written";
      EXPECT_FLOAT_EQ(engine::Input::acceleration().x, -0.9f) << "the steering was bent";
    }
    panel->Close();
  }
}

TEST_F(ControlsPanelTest, TheCalibrationHintFollowsAChangeOfDeviceWhileOpen) {
  source->SetTiltDevice(engine::TiltDevice::Mouse);
  engine.Step(0.02f);
  panel->Open();
  EXPECT_EQ(panel->calibrationText->text, "the mouse needs no calibrating");
  source->SetTiltDevice(engine::TiltDevice::Gamepad);
  engine.Step(0.02f);
  EXPECT_EQ(panel->calibrationText->text, "rest the stick as you play");
  panel->Calibrate();
  engine.Step(0.02f);
  EXPECT_EQ(panel->calibrationText->text, PlayerSettingsPanel::k_CalibratedText) << "the message was lost";
}

TEST_F(ControlsPanelTest, TheBackKeyClosesTheOpenPanelAndIsItsForThatFrame) {
  EXPECT_FALSE(PlayerSettingsPanel::HoldsBackKey());
  panel->Open();
  engine.Step(0.02f);
  EXPECT_TRUE(PlayerSettingsPanel::HoldsBackKey());
  source->TapKey(engine::KeyCode::Escape);
  // This frame closes the panel, yet the panel keeps its claim on the key until the frame is over.
  engine.Step(0.02f);
  EXPECT_FALSE(panel->sceneObject().activeSelf());
  EXPECT_TRUE(PlayerSettingsPanel::HoldsBackKey());  // the window beneath must not close as well
  // A further frame without a press ends the claim, so the next back key is free for another
  // window.
  engine.Step(0.02f);
  EXPECT_FALSE(PlayerSettingsPanel::HoldsBackKey());
}

// The popup as the shipped loadout holds it, opened over the settings popup.
class ShippedControlsTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    // Has to happen before the test boots the game, or the shipped panel would show settings left
    // in memory by an earlier test.
    PlayerSettings::Reset();
  }
  void TearDown() override {
    PlayerSettings::Reset();
    ShippedGameTest::TearDown();
  }
  // The full path from the root, as Tap takes it; the searches under the canvas use names relative
  // to it.
  static constexpr const char* kPopup = "Loadout Canvas/Controls";
};

TEST_F(ShippedControlsTest, ItsButtonsActOnTheSettingsAndTheBackKeyReturnsToTheSettingsPopup) {
  BootToLoadout();
  engine::SceneObject* canvas = engine::SceneObject::Find("Loadout Canvas");
  ASSERT_NE(canvas, nullptr);
  // The popups start hidden, where a search by path does not look.
  engine::Transform* settingsAt = canvas->transform().Find("Settings Popup");
  engine::Transform* quitAt = canvas->transform().Find("Quit Confirmation");
  engine::Transform* popupAt = canvas->transform().Find("Controls");
  ASSERT_TRUE(settingsAt && quitAt && popupAt);
  engine::SceneObject* settings = &settingsAt->sceneObject();
  engine::SceneObject* quit = &quitAt->sceneObject();
  engine::SceneObject* popup = &popupAt->sceneObject();
  auto* panel = popup->GetComponent<PlayerSettingsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(popup->activeSelf());

  // The button the loadout presses on the back key hides the settings popup.
  auto* loadout = engine::SceneObject::Find("States/Loadout")->GetComponent<LoadOutStateDive>();
  ASSERT_NE(loadout, nullptr);
  ASSERT_TRUE(loadout->settingsQuite);
  loadout->settingsQuite->onClick.AddListener([settings] { settings->SetActive(false); });

  settings->SetActive(true);
  panel->Open();
  engine.Step(kFrame);
  EXPECT_EQ(panel->calibrationText->text, "hold the device as you play");
  EXPECT_EQ(panel->cameraShakeText->text, "Camera shake: On");

  Tap(std::string(kPopup) + "/Window/High Contrast");
  EXPECT_TRUE(PlayerSettings::HighContrastHazards());
  EXPECT_EQ(panel->highContrastHazardsText->text, "High-contrast hazards: On");
  // Pressed with the mouse, calibrating leaves the tilt alone and says why.
  input->SetTiltDevice(engine::TiltDevice::Mouse);
  input->SetAcceleration({-0.8f, 0.0f, -0.6f});
  Tap(std::string(kPopup) + "/Window/Calibrate");
  EXPECT_EQ(PlayerSettings::Current().tilt.rest, engine::TiltShaping{}.rest);
  EXPECT_EQ(panel->calibrationText->text, "the mouse needs no calibrating");
  // With a gamepad's stick held aside, that becomes level.
  input->SetTiltDevice(engine::TiltDevice::Gamepad);
  input->SetAcceleration({0.2f, 0.0f, -0.98f});
  Tap(std::string(kPopup) + "/Window/Calibrate");
  EXPECT_EQ(PlayerSettings::Current().tilt.rest, engine::Vec3(0.2f, 0.0f, -0.98f));
  EXPECT_EQ(panel->calibrationText->text, PlayerSettingsPanel::k_CalibratedText);
  Tap(std::string(kPopup) + "/Window/Reset Calibration");
  input->SetTiltDevice(engine::TiltDevice::Accelerometer);
  input->SetAcceleration({0.0f, 0.0f, -1.0f});

  Tap(std::string(kPopup) + "/Window/Camera Shake");
  EXPECT_FALSE(PlayerSettings::CameraShakeEnabled());
  Tap(std::string(kPopup) + "/Window/Steering");
  EXPECT_EQ(panel->steeringText->text, "Steering: Keys");
  const PlayerSettingsData file = PlayerSettings::Load(PlayerSettings::FilePath());
  EXPECT_TRUE(file.highContrastHazards);
  EXPECT_FALSE(file.cameraShake);
  EXPECT_EQ(file.steering, SteeringDevice::Keys);

  input->TapKey(engine::KeyCode::Escape);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(quit->activeSelf());

  panel->Open();
  engine.Step(kFrame);
  Tap(std::string(kPopup) + "/Window/Close");
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_TRUE(settings->activeSelf());

  // Alone over the menu, the back key closes it and does not ask to quit.
  settings->SetActive(false);
  panel->Open();
  engine.Step(kFrame);
  input->TapKey(engine::KeyCode::Escape);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(quit->activeSelf());
}

}  // namespace
