// Hits on the shipped game: birds and rocks put where the diver is, as the level brings them.
// The invincibility power-up keeps obstacles off for its whole time whatever other invincibility
// ends meanwhile; a bought second chance cannot be spent before the world moves again; and a
// diver hit at the slowest speed stops but never dives backwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/obstacles/collision_layers.h"
#include "game/powerups/consumable.h"
#include "game/run/level_manager_dive.h"
#include "shipped_dive_fixture.h"
#include "shipped_game_fixture.h"

namespace {

class ShippedHitsTest : public ShippedDiveTest {
 protected:
  // A pickup of the kind put on the diver, and the frames until it has been collected.
  void Touch(ConsumableType type) {
    engine::SceneObject* pickup = run->powerUpsPoolDictionary.at(type).Get(Diver(), nullptr);
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(StepUntil([pickup] { return !pickup->activeSelf(); }, 30)) << "the pickup was not collected";
  }

  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
  }
};

// How the invincibility power-up comes to overlap another invincibility that ends before it.
enum class Overlap { HitWindow, SecondPickup };

class InvincibilityOverlapTest : public ShippedHitsTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(InvincibilityOverlapTest, ARockOnTheDiverNeverHitsWhileThePowerUpRuns) {
  StartDive();
  int lives = controller->CurrentLife();
  if (GetParam() == Overlap::HitWindow) {
    PutOnDiver("Bird");
    ASSERT_TRUE(StepUntil([&] { return controller->CurrentLife() == lives - 1; }, 30));
    lives = controller->CurrentLife();
    Seconds(1.0f);  // 2 s of the hit's window left
    Touch(ConsumableType::INVINCIBILITY);
  } else {
    Touch(ConsumableType::INVINCIBILITY);
    Seconds(2.0f);
    Touch(ConsumableType::INVINCIBILITY);  // restarts: its first window ends 2 s before it does
  }
  engine::SceneObject* rock = PutOnDiver("Rock");
  // Well past the end of the other window, still short of the power-up's own end.
  int framesOpen = 0;
  for (float t = 0.0f; t < 4.5f; t += kFrame) {
    rock->transform().SetPosition(Diver());
    engine.Step(kFrame);
    if (!collider->IsInvincible()) ++framesOpen;
  }
  EXPECT_EQ(framesOpen, 0) << "frames that ended without invincibility";
  EXPECT_EQ(controller->CurrentLife(), lives);
  EXPECT_EQ(rock->layer(), OBSTACLE) << "the rock struck the diver";
}

INSTANTIATE_TEST_SUITE_P(Shipped, InvincibilityOverlapTest,
                         ::testing::Values(Overlap::HitWindow, Overlap::SecondPickup), [](const auto& info) {
                           return info.param == Overlap::HitWindow ? std::string("HitWindow")
                                                                   : std::string("SecondPickup");
                         });

TEST_F(ShippedHitsTest, BirdsCannotSpendTheSecondChanceBeforeTheWorldMovesAgain) {
  StartDive();
  PlayerDataDive::Instance()->SetPremium(SecureIntValue(5));
  controller->SetCurrentLife(1);
  PutOnDiver("Bird");
  ASSERT_TRUE(StepUntil([&] { return !run->IsMoving(); }, 30)) << "the last life was not lost";
  const float speed = run->Speed();

  // The death pause: a bird flying in strikes nothing and costs no speed.
  const engine::SceneObject* pauseBird = PutOnDiver("Bird");
  Seconds(0.3f);
  EXPECT_EQ(pauseBird->layer(), OBSTACLE) << "a bird struck the dead diver";
  EXPECT_EQ(run->Speed(), speed);

  const std::string buy = "Run Canvas/Second Chance/Window/Premium For Life";
  ASSERT_TRUE(StepUntil([&] { return engine::SceneObject::Find(buy) != nullptr; }, 120))
      << "no second chance offered";
  Tap(buy);
  ASSERT_TRUE(run->IsRerun());
  ASSERT_EQ(controller->CurrentLife(), 1);

  // The countdown: the diver cannot steer yet, and birds keep coming.
  Seconds(1.0f);
  ASSERT_GE(run->TimeToStart(), 0.0f);
  const engine::SceneObject* countdownBird = PutOnDiver("Bird");
  ASSERT_TRUE(StepUntil([&] { return run->IsMoving(); }, 600));
  EXPECT_EQ(countdownBird->layer(), OBSTACLE) << "a bird struck the waiting diver";
  EXPECT_EQ(controller->CurrentLife(), 1);
  Seconds(1.5f);
  EXPECT_TRUE(TopIs(GameStateName::GAME)) << "the second chance was over before it began";
  EXPECT_EQ(controller->CurrentLife(), 1);
}

TEST_F(ShippedHitsTest, HitAgainAndAgainAtTheSlowestTheDiverStopsButNeverRisesBack) {
  StartDive();
  float distance = run->WorldDistance();
  int score = run->Score();
  float slowest = run->Speed();
  bool wentBack = false;
  // Four hits from the starting speed, lives bought back between: each waits for the last one's
  // invincibility, which gives back less speed than a hit takes.
  for (int hit = 0; hit < 4; ++hit) {
    if (controller->CurrentLife() == 1) Touch(ConsumableType::EXTRALIFE);
    ASSERT_TRUE(StepUntil([&] { return !collider->IsInvincible(); }, 300));
    const int lives = controller->CurrentLife();
    PutOnDiver("Bird");
    ASSERT_TRUE(StepUntil([&] { return controller->CurrentLife() < lives; }, 30)) << "hit " << hit;
    for (int frame = 0; frame < 30; ++frame) {
      engine.Step(kFrame);
      slowest = std::min(slowest, run->Speed());
      wentBack = wentBack || run->WorldDistance() < distance || run->Score() < score;
      distance = run->WorldDistance();
      score = run->Score();
    }
  }
  EXPECT_GE(slowest, 0.0f);
  EXPECT_LT(slowest, 0.1f) << "the hits were meant to stop the diver";
  EXPECT_FALSE(wentBack) << "score or distance ran backwards";
}

}  // namespace
