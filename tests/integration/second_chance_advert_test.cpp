// The shipped game from a fresh start: the advertising service is set up by the start scene, so
// the second chance's advert plays and, watched to the end, brings the diver back with one life.

#include <gtest/gtest.h>

#include "engine/services/advertisement.h"
#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"
#include "game/services/rewarded_ads.h"
#include "game/states/game_state_dive.h"
#include "shipped_game_fixture.h"

namespace {

using SecondChanceAdvertTest = ShippedGameTest;

TEST_F(SecondChanceAdvertTest, AnAdvertWatchedToTheEndAfterAFreshStartGivesTheSecondChance) {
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
