// The ends of a run in the shipped game, played through its buttons: the power-up selector at
// the start, the second chance and its advert after the first death, the halos of the death
// pause, and a session that ends on the game-over screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/advertisement.h"
#include "engine/services/games_service.h"
#include "engine/ui/text.h"
#include "game/challenges/challenges_base_dive.h"
#include "game/character/character.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/powerups/consumable_type.h"
#include "game/run/level_manager_dive.h"
#include "game/services/gpgs_ids.h"
#include "shipped_game_fixture.h"
#include "support/run_state.h"

namespace {

constexpr const char* kSelector = "Run Canvas/HUD/Selector";
constexpr const char* kSelectZoom = "Run Canvas/HUD/Selector/Select 5";
constexpr const char* kSecondChance = "Run Canvas/Second Chance";
constexpr const char* kAdsForLife = "Run Canvas/Second Chance/Window/Ads For Life";
constexpr const char* kNoThanks = "Run Canvas/Second Chance/Window/No Thanks";
constexpr const char* kAdvertScreen = "Advert Canvas/Screen";

class RunEndTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    BootToLoadout();
    manager = LevelManagerDive::Instance();
    player = PlayerDataDive::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(player, nullptr);
    // Only the test takes lives.
    manager->invincible = true;
  }

  // From the run button to the selector fully open.
  void StartRunToSelector() {
    Tap("Loadout Canvas/Run");
    ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAME); }, 300));
    ASSERT_TRUE(StepUntil([] { return Shown(kSelector); }, 300));
    // The loading cover takes every tap until it has gone.
    ASSERT_TRUE(StepUntil([] { return !Shown("Loading Canvas/Cover"); }, 300));
    engine.StepFrames(30, kFrame);  // past the selector's opening
  }

  CharacterControllerDive& Controller() const { return *manager->characterController; }

  // The last life goes; after the death pause the second-chance popup is open.
  void DieToSecondChance() {
    Controller().SetCurrentLife(0);
    ASSERT_TRUE(StepUntil([] { return Shown(kNoThanks); }, 200));
  }

  int Stock(ConsumableType type) const {
    const auto found = player->consumables().find(type);
    return found == player->consumables().end() ? 0 : found->second;
  }

  LevelManagerDive* manager = nullptr;
  PlayerDataDive* player = nullptr;
};

TEST_F(RunEndTest, TheSelectorTakesOnePowerUpPerOpening) {
  player->consumables() = {{ConsumableType::ZOOM, 3}};
  StartRunToSelector();
  Tap(kSelectZoom);
  ASSERT_TRUE(Shown(kSelector)) << "the second tap must land while the selector closes";
  Tap(kSelectZoom);
  ASSERT_TRUE(StepUntil([this] { return manager->IsMoving(); }, 600));
  EXPECT_EQ(Stock(ConsumableType::ZOOM), 2);
  ASSERT_NE(Controller().inventory.get(), nullptr);
  EXPECT_EQ(Controller().inventory->GetConsumableType(), ConsumableType::ZOOM);
}

TEST_F(RunEndTest, NoThanksWhileTheAdvertPlaysIsNotTakenAndTheWatchedAdvertGivesTheSecondChance) {
  engine::Advertisement& ads = engine::Advertisement::Get();
  ASSERT_TRUE(ads.IsReady("rewardedVideo"));
  StartRun();
  DieToSecondChance();
  EXPECT_FALSE(Shown(kAdvertScreen));

  Tap(kAdsForLife);
  ASSERT_TRUE(ads.isShowing());
  ASSERT_TRUE(Shown(kAdvertScreen));
  const auto* seconds =
      engine::SceneObject::Find("Advert Canvas/Screen/Seconds")->GetComponent<engine::Text>();
  EXPECT_EQ(seconds->text, "Reward in 3 s");
  engine.StepFrames(70, kFrame);
  EXPECT_EQ(seconds->text, "Reward in 2 s");

  Tap(kNoThanks);
  EXPECT_TRUE(TopIs(GameStateName::GAME)) << "the popup took a tap through its advert";
  ASSERT_TRUE(StepUntil([&ads] { return !ads.isShowing(); }, 300));
  engine.Step(kFrame);
  EXPECT_FALSE(Shown(kAdvertScreen));
  EXPECT_TRUE(TopIs(GameStateName::GAME));
  EXPECT_TRUE(manager->IsRerun());
  EXPECT_FALSE(Shown(kSecondChance));
  EXPECT_EQ(Controller().CurrentLife(), 1);
  EXPECT_TRUE(StepUntil([this] { return manager->IsMoving(); }, 600));
}

TEST_F(RunEndTest, TheAdvertScreensCloseButtonSkipsTheAdvertAndNoThanksThenEndsTheRun) {
  engine::Advertisement& ads = engine::Advertisement::Get();
  StartRun();
  DieToSecondChance();
  Tap(kAdsForLife);
  ASSERT_TRUE(ads.isShowing());
  Tap("Advert Canvas/Screen/Close");
  engine.Step(kFrame);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_FALSE(Shown(kAdvertScreen));
  EXPECT_FALSE(manager->IsRerun()) << "a skipped advert pays nothing";
  ASSERT_TRUE(Shown(kSecondChance));
  Tap(kNoThanks);
  EXPECT_TRUE(StepUntil([] { return TopIs(GameStateName::GAMEOVER); }, 10));
}

TEST_F(RunEndTest, HalosOfTheDeathPauseCountForThePickupChallengeAsForThePurse) {
  player->challenges().clear();
  player->challenges().push_back(ChallengesBaseDive::GetNewChallengeFromType(ChallengeType::PICKUP));
  player->challenges().back()->max = 777.0f;
  const int coinsBefore = player->coins().GetValue();
  StartRun();

  Controller().SetCurrentLife(0);
  engine.Step(kFrame);
  const int runCoins = Controller().Coins();
  const engine::Vec3 diver = Controller().character->transform().position();
  for (int i = 0; i < 3; ++i) manager->poolDictionary.at("Coin").Get(diver, nullptr);
  ASSERT_TRUE(StepUntil([&] { return Controller().Coins() >= runCoins + 3; }, 30))
      << "the halos at the diver were not picked up";
  ASSERT_TRUE(StepUntil([] { return Shown(kNoThanks); }, 200));
  Tap(kNoThanks);
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAMEOVER); }, 10));

  const int credited = player->coins().GetValue() - coinsBefore;
  EXPECT_EQ(credited, Controller().Coins());
  EXPECT_FLOAT_EQ(player->challenges().back()->progress, static_cast<float>(credited));
}

TEST_F(RunEndTest, QuittingOnTheGameOverScreenKeepsAndPostsTheRunsResultsAndGivesBackTheHeldPowerUp) {
  engine::GamesService& games = engine::GamesService::Get();
  ASSERT_TRUE(StepUntil([&games] { return games.IsAuthenticated(); }, 120));
  player->SetBestScoreValue(9488);
  player->SetBestDistanceValue(400);
  player->consumables() = {{ConsumableType::ZOOM, 1}};
  StartRunToSelector();
  Tap(kSelectZoom);
  ASSERT_TRUE(StepUntil([this] { return manager->IsMoving(); }, 600));
  ASSERT_EQ(Stock(ConsumableType::ZOOM), 0);

  DieToSecondChance();
  test::RunState(*manager).m_Score = 13110;
  test::RunState(*manager).m_TotalWorldDistance = 1234.8f;
  Tap(kNoThanks);
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAMEOVER); }, 10));
  engine.StepFrames(10, kFrame);

  engine.SendApplicationQuit();

  // What the next session finds.
  PlayerDataDive::DestroyInstance();
  PlayerDataDive::Create();
  PlayerDataDive& saved = *PlayerDataDive::Instance();
  EXPECT_EQ(saved.bestScore(), 13110);
  EXPECT_EQ(saved.bestDistance(), 1234);
  EXPECT_EQ(saved.consumables().at(ConsumableType::ZOOM), 1);
  const auto boardValue = [&games](const std::string& board) -> long long {
    for (const auto& score : games.store().Ranked(board))
      if (score.playerId == games.config().playerId) return score.value;
    return -1;
  };
  EXPECT_EQ(boardValue(GPGSIds::leaderboard_highscores()), 13110);
  EXPECT_EQ(boardValue(GPGSIds::leaderboard_distance()), 1234);
}

}  // namespace
