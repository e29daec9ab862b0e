// The shipped game's collision layers in a real run: an invincible diver falls through the
// canyon's hazards untouched, while it still picks up the halos on its way.

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/obstacles/collision_layers.h"
#include "game/run/level_manager_dive.h"
#include "shipped_game_fixture.h"

namespace {

using InvincibleDiveTest = ShippedGameTest;

TEST_F(InvincibleDiveTest, AnInvincibleDiverPassesThroughObstaclesAndStillPicksUpHalos) {
  engine::Random::InitState(7);  // the same parts every time: this dive meets rocks and cacti
  BootToLoadout();
  StartRun();
  LevelManagerDive* run = LevelManagerDive::Instance();
  CharacterControllerDive* controller = run->characterController.get();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->characterCollider.get(), nullptr);
  ASSERT_NE(controller->Character(), nullptr);
  controller->characterCollider->SetInvincible(1000.0f);

  int framesInsideAnObstacle = 0;
  float lastSpeed = run->Speed();
  bool slowedDown = false;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    engine.Step(kFrame);
    const engine::Vec3 at = controller->Character()->transform().position();
    if (engine::Physics2D::OverlapCircle({at.x, at.y}, 0.4f, 1 << OBSTACLE)) ++framesInsideAnObstacle;
    // A hit takes 2 off the speed at once; reaching the top speed trims a hair.
    slowedDown = slowedDown || run->Speed() < lastSpeed - 1.0f;
    lastSpeed = run->Speed();
  }
  EXPECT_GT(framesInsideAnObstacle, 0) << "the dive met no obstacle to pass through";
  EXPECT_EQ(controller->CurrentLife(), 3);
  EXPECT_FALSE(slowedDown) << "a hit's speed penalty was taken";
  EXPECT_GT(controller->Coins(), 0);
}

}  // namespace
