// The autopilot in the shipped game: from the start scene it gets into a run by the loadout's
// button, and at the second-chance popup it buys, watches or declines as it was told, then runs
// again from the game-over screen. The test itself ends the lives; the player only taps.

#include "app/autopilot/game_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/content/layers.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/services/advertisement.h"
#include "game/character/character_controller_dive.h"
#include "game/frame/game_manager.h"
#include "game/run/level_manager_dive.h"
#include "integration/shipped_game_fixture.h"

namespace {

class GamePlayerTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    engine::BootGame();
  }

  // Frames with the player at the controls until the condition holds, at most `limit`.
  template <class Condition>
  bool PlayUntil(autopilot::GamePlayer& player, Condition done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      player.Update(kFrame);
      engine.Step(kFrame);
    }
    return done();
  }
  static LevelManagerDive& Run() { return *LevelManagerDive::Instance(); }
  static bool Moving() { return LevelManagerDive::Instance() && LevelManagerDive::Instance()->IsMoving(); }
  static void LoseAllLives() { Run().characterController->SetCurrentLife(0); }
};

}  // namespace

TEST_F(GamePlayerTest, AtTheSecondChanceItDoesAsItWasToldThenRunsAgain) {
  const struct {
    autopilot::SecondChance choice;
    bool advertReady;
    bool secondChance;  // the run goes on after its first death
    int premiumLeft;
  } cases[] = {
      {autopilot::SecondChance::None, true, false, 12},
      {autopilot::SecondChance::Premium, true, true, 7},
      {autopilot::SecondChance::Advert, true, true, 12},
      // No advert to watch: the popup is left for the game-over screen.
      {autopilot::SecondChance::Advert, false, false, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(autopilot::ToString(c.choice) + std::string(c.advertReady ? "" : ", no advert ready"));
    autopilot::GamePlayer player(*input, 3, c.choice);
    engine::Advertisement& adverts = engine::Advertisement::Get();
    adverts.Initialize("nimbora-test", true);
    adverts.SetReadyByDefault(c.advertReady);
    const int advertsBefore = adverts.showCount();
    ASSERT_TRUE(PlayUntil(
        player, [] { return TopIs(GameStateName::LOADOUT) || TopIs(GameStateName::GAMEOVER); }, 900));
    PlayerDataDive::Instance()->SetPremium(SecureIntValue(12));

    ASSERT_TRUE(PlayUntil(player, Moving, 900)) << "it starts a run";
    LoseAllLives();
    if (c.secondChance) {
      ASSERT_TRUE(PlayUntil(
          player, [] { return Run().IsRerun() && Moving(); }, 900));
      EXPECT_EQ(Run().characterController->CurrentLife(), 1);
      LoseAllLives();
    }
    ASSERT_TRUE(PlayUntil(
        player, [] { return TopIs(GameStateName::GAMEOVER); }, 900));
    EXPECT_EQ(PlayerDataDive::Instance()->premium().GetValue(),
              c.premiumLeft + Run().characterController->Premium());
    EXPECT_EQ(adverts.showCount() - advertsBefore,
              c.choice == autopilot::SecondChance::Advert && c.advertReady);

    // The next run starts from the game-over screen's run-again button.
    ASSERT_TRUE(PlayUntil(player, Moving, 900)) << "it runs again";
    EXPECT_TRUE(TopIs(GameStateName::GAME));
    EXPECT_FALSE(Run().IsRerun());
    player.SetPlayAgain(false);
    // Every life it is given is lost, second chance or not.
    ASSERT_TRUE(PlayUntil(
        player,
        [] {
          if (Moving()) LoseAllLives();
          return TopIs(GameStateName::GAMEOVER);
        },
        1800));
    // Told not to run again, it leaves the game-over screen alone.
    PlayUntil(
        player, [] { return false; }, 120);
    EXPECT_TRUE(TopIs(GameStateName::GAMEOVER));
  }
}

TEST_F(GamePlayerTest, ARunPausedWhileTheGameWasLeftIsResumed) {
  autopilot::GamePlayer player(*input, 3, autopilot::SecondChance::None);
  ASSERT_TRUE(PlayUntil(player, Moving, 1800));
  engine.SendApplicationPause(true);
  engine.Step(kFrame);
  ASSERT_FALSE(Moving());
  const float distance = Run().WorldDistance();
  ASSERT_TRUE(PlayUntil(player, Moving, 120));
  PlayUntil(
      player, [] { return false; }, 30);
  EXPECT_GT(Run().WorldDistance(), distance);
}
