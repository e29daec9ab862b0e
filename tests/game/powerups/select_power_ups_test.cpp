/*
 * Checks that closing the power-up selector starts the run's countdown. The fixture puts a run
 * manager and a selector in one scene, and the tests differ in how the selector gets its manager:
 * assigned to it, found in the scene, or absent, which must end in a logged error.
 */
#include "game/powerups/select_power_ups.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/run/level_manager_dive.h"

using namespace engine;

namespace {

class SelectPowerUpsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  Engine engine;
  LogCapture log;
  LevelManagerDive* run = SceneObject::Create("LevelManager")->AddComponent<LevelManagerDive>();
  SelectPowerUps* selector = SceneObject::Create("PowerUpsSelector")->AddComponent<SelectPowerUps>();
};

TEST_F(SelectPowerUpsTest, ClosingTheSelectorStartsTheRunsCountdown) {
  selector->levelManager = run;
  ASSERT_LT(run->TimeToStart(), 0.0f);
  ASSERT_TRUE(selector->GetType().Invoke(*selector, "StartLevel", nullptr));  // the animation's event
  EXPECT_EQ(run->TimeToStart(), LevelManagerDive::k_CountdownToStartLength);
  // Each 0.1 s frame takes 0.15 off the countdown, so ten frames take 1.5 and leave 3.5.
  engine.StepFrames(10, kFrame);
  EXPECT_NEAR(run->TimeToStart(), 5.0f - 1.5f, 1e-4f);
}

TEST_F(SelectPowerUpsTest, WithoutItsOwnRunManagerItStartsTheScenes) {
  selector->StartLevel();
  EXPECT_EQ(run->TimeToStart(), LevelManagerDive::k_CountdownToStartLength);
}

TEST_F(SelectPowerUpsTest, WithNoRunManagerAtAllItSaysSo) {
  DestroyImmediate(run->sceneObject());
  selector->StartLevel();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No run manager to start the countdown of"));
}

}  // namespace
