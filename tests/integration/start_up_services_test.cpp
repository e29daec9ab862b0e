// The shipped game from a fresh start: the start scene signs the player in to the games service
// and sets up the advertising service, so the second chance's advert plays and, watched to the
// end, brings the diver back with one life.

#include <gtest/gtest.h>

#include "engine/services/advertisement.h"
#include "engine/services/games_service.h"
#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"
#include "game/services/rewarded_ads.h"
#include "game/states/game_state_dive.h"
#include "shipped_game_fixture.h"

namespace {

using StartUpServicesTest = ShippedGameTest;

TEST_F(StartUpServicesTest, TheStartSceneSignsThePlayerIn) {
  BootToLoadout();
  engine::GamesService& games = engine::GamesService::Get();
  EXPECT_TRUE(games.isActive());
  EXPECT_TRUE(StepUntil([&games] { return games.IsAuthenticated(); }, 60));
}

TEST_F(StartUpServicesTest, AnAdvertWatchedToTheEndAfterAFreshStartGivesTheSecondChance) {
  BootToLoadout();
  engine::Advertisement& ads = engine::Advertisement::Get();
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_TRUE(ads.IsReady(RewardedAds::k_PlacementId));
  StartRun();

  LevelManagerDive* run = LevelManagerDive::Instance();
  CharacterControllerDive* controller = run->characterController.get();
  ASSERT_NE(controller, nullptr);
  auto* dive = engine::SceneObject::Find("States/Game")->GetComponent<GameStateDive>();
  ASSERT_NE(dive, nullptr);
  engine::SceneObject* popup = dive->gameOverPopup.get();
  ASSERT_NE(popup, nullptr);
  controller->SetCurrentLife(0);  // the last life is lost
  ASSERT_TRUE(StepUntil([popup] { return popup->activeInHierarchy(); }, 120));

  Tap("Run Canvas/Second Chance/Window/Ads For Life");
  EXPECT_EQ(ads.showCount(), 1);
  ASSERT_TRUE(StepUntil([popup] { return !popup->activeInHierarchy(); }, 60 * 5));
  EXPECT_TRUE(TopIs(GameStateName::GAME));
  EXPECT_EQ(controller->CurrentLife(), 1);
  EXPECT_TRUE(run->IsRerun());
  EXPECT_GT(run->TimeToStart(), 0.0f);  // the countdown runs again
  ASSERT_TRUE(StepUntil([run] { return run->IsMoving(); }, 600));
}

}  // namespace
