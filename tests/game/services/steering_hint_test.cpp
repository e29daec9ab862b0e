// The run's steering hint and the settings' sensitivity speak of the device the player steers
// with.

#include "game/services/steering_hint.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "integration/shipped_game_fixture.h"

namespace {

class SteeringHintTest : public ShippedGameTest {};

TEST_F(SteeringHintTest, TheRunsHintNamesTheDeviceInUseAndFollowsAChange) {
  input->SetTiltDevice(engine::TiltDevice::Keys);
  BootToLoadout();
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAME); }, 300));
  engine::SceneObject* hand = engine::SceneObject::Find("Run Canvas/HUD/Help Hand");
  ASSERT_NE(hand, nullptr);
  auto* text = hand->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  engine.Step(kFrame);
  EXPECT_EQ(text->text, "Arrow keys to steer");

  const struct {
    engine::TiltDevice device;
    const char* words;
  } changes[] = {{engine::TiltDevice::Mouse, "Move the mouse to steer"},
                 {engine::TiltDevice::Gamepad, "Push the stick to steer"},
                 {engine::TiltDevice::Accelerometer, "Tilt to steer"}};
  for (const auto& change : changes) {
    input->SetTiltDevice(change.device);
    engine.Step(kFrame);
    EXPECT_EQ(text->text, change.words);
  }
}

TEST_F(SteeringHintTest, TheSettingsNameTheSensitivityOfWhatThePlayerSteersWith) {
  input->SetTiltDevice(engine::TiltDevice::Keys);
  BootToLoadout();
  Tap("Loadout Canvas/Top Bar/Settings");
  engine.Step(kFrame);
  engine::SceneObject* label =
      engine::SceneObject::Find("Loadout Canvas/Settings Popup/Window/Sensitivity/Label");
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->activeInHierarchy());
  auto* text = label->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Steering sensitivity");

  const struct {
    engine::TiltDevice device;
    const char* words;
  } changes[] = {{engine::TiltDevice::Accelerometer, "Tilt sensitivity"},
                 {engine::TiltDevice::Mouse, "Steering sensitivity"},
                 {engine::TiltDevice::Gamepad, "Steering sensitivity"}};
  for (const auto& change : changes) {
    input->SetTiltDevice(change.device);
    engine.Step(kFrame);
    EXPECT_EQ(text->text, change.words);
  }
}

}  // namespace
