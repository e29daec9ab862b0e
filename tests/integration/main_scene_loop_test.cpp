// The shipped game from its start scene: the loader opens the main scene, the loadout's run button
// is pressed through the pointer, the character dives untouched until its last life is lost, the
// second chance is declined, the game-over state credits the run and, left for the loadout, keeps
// its best values.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/content/layers.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character_controller_dive.h"
#include "game/frame/game_manager.h"
#include "game/run/level_manager_dive.h"
#include "game/states/game_over_state_dive.h"
#include "game/states/game_state_dive.h"
#include "shipped_game_fixture.h"

namespace {

using MainSceneLoopTest = ShippedGameTest;

TEST_F(MainSceneLoopTest, ARunStartedFromTheLoadoutEndsInTheGameOverWithItsResultsCredited) {
  BootToLoadout();  // the run button takes taps once the character has been made
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAME); }, 300));

  LevelManagerDive* manager = LevelManagerDive::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->invincible);
  CharacterControllerDive* controller = manager->characterController.get();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(StepUntil([manager] { return manager->IsMoving(); }, 600));

  const int coinsBefore = PlayerDataDive::Instance()->coins().GetValue();
  auto* dive = engine::SceneObject::Find("States/Game")->GetComponent<GameStateDive>();
  ASSERT_NE(dive, nullptr);
  engine::SceneObject* secondChance = dive->gameOverPopup.get();
  ASSERT_NE(secondChance, nullptr);
  // Untouched, the diver falls straight down the shaft until the hazards take every life.
  ASSERT_TRUE(StepUntil([secondChance] { return secondChance->activeInHierarchy(); }, 60 * 240))
      << "lives left " << controller->CurrentLife() << " at " << manager->WorldDistance() << " m";
  EXPECT_EQ(controller->CurrentLife(), 0);
  const int runCoins = controller->Coins();
  const int distance = static_cast<int>(manager->WorldDistance());
  const int score = manager->Score();
  EXPECT_GT(distance, 0);

  Tap("Run Canvas/Second Chance/Window/No Thanks");
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAMEOVER); }, 300));
  engine.StepFrames(30, kFrame);

  PlayerDataDive* player = PlayerDataDive::Instance();
  EXPECT_EQ(player->coins().GetValue(), coinsBefore + runCoins);
  auto* over = engine::SceneObject::Find("States/Game Over")->GetComponent<GameOverStateDive>();
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(over->canvas->activeInHierarchy());

  // The best values are kept when the results are left.
  // A challenge the run completed opens its popup over the results; the player closes it first.
  if (over->challengePopup->sceneObject().activeInHierarchy())
    Tap("Game Over Canvas/Challenges/Window/Close");
  EXPECT_FALSE(over->challengePopup->sceneObject().activeInHierarchy());
  Tap("Game Over Canvas/Loadout");
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::LOADOUT); }, 300));
  EXPECT_EQ(player->bestScore(), score);
  EXPECT_EQ(player->bestDistance(), distance);
  EXPECT_EQ(player->coins().GetValue(), coinsBefore + runCoins);
}

}  // namespace
