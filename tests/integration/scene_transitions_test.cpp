// The shipped main scene's animations: the loading cover hides the switch from the loadout to a
// run and lifts once the run is prepared; the tilt hint shows during a fresh run's countdown;
// the power-up selector opens for a player with power-ups and its closing starts the countdown;
// the theme selector's icon pops when the theme changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/frame/scene_loader.h"
#include "game/run/level_manager_dive.h"
#include "game/states/game_state_dive.h"
#include "shipped_game_fixture.h"

namespace {

// Checks the main scene's animations by tapping buttons and stepping fixed 1/60 s frames, reading
// alpha, scale and active flags between steps. Tests boot to the loadout first, then fetch their
// objects, then tap. The two lookups return references, so they throw on a miss: a fatal gtest
// assertion needs a function that returns void.
class SceneTransitionsTest : public ShippedGameTest {
 protected:
  // An object below an active root, shown or hidden.
  static engine::SceneObject& Find(const char* root, const char* path = nullptr) {
    engine::SceneObject* object = engine::SceneObject::Find(root);
    if (object && path) {
      engine::Transform* child = object->transform().Find(path);
      object = child ? &child->sceneObject() : nullptr;
    }
    // GoogleTest reports the exception as a failure of the running test, and the message names
    // both parts, such as "no object Loading Canvas/Cover".
    if (!object) throw std::runtime_error(std::string("no object ") + root + "/" + (path ? path : ""));
    return *object;
  }
  // An object of the in-run screen, which is hidden outside runs.
  static engine::SceneObject& OfRunScreen(const char* path) {
    // Goes through the state's own canvas pointer, which works while that canvas is hidden. A
    // missing component, canvas or child all end as a null child and the throw below.
    auto* dive = Find("States/Game").GetComponent<GameStateDive>();
    engine::Transform* child = dive && dive->canvas ? dive->canvas->transform().Find(path) : nullptr;
    if (!child) throw std::runtime_error(std::string("no object ") + path + " on the in-run screen");
    return child->sceneObject();
  }
};

TEST_F(SceneTransitionsTest, TheLoadingCoverHidesTheSwitchToARunAndLiftsOnceTheRunIsReady) {
  BootToLoadout();
  auto* loader = Find("Scene Loader").GetComponent<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  // Pins the value authored in the content. At 60 frames a second 0.4 s is 24 steps, which the
  // limits of 60 steps below leave room for.
  EXPECT_FLOAT_EQ(loader->waitTime, 0.4f);
  engine::SceneObject& cover = Find("Loading Canvas", "Cover");
  auto* fade = cover.GetComponent<engine::CanvasGroup>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(cover.activeInHierarchy());

  Tap("Loadout Canvas/Run");
  EXPECT_TRUE(cover.activeInHierarchy());
  // Tap has already stepped two frames, one pressed and one released, so the cover must be on by
  // now but less than half faded in.
  EXPECT_LT(fade->alpha, 0.5f);
  // No second tap reaches the loadout while the screen is covered.
  EXPECT_TRUE(Find("Loading Canvas", "Cover/Blocker").activeInHierarchy());
  // StepUntil tests before each step and stops at the first frame with the run on top, so the
  // alpha read next belongs to that very frame.
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAME); }, 60));
  // The run's first frame was drawn under a full cover.
  EXPECT_GT(fade->alpha, 0.95f);
  ASSERT_TRUE(StepUntil([&cover] { return !cover.activeInHierarchy(); }, 60));
  EXPECT_FLOAT_EQ(fade->alpha, 0.0f);
  // A positive time means the countdown is still running, so the cover has lifted before the world
  // moves.
  EXPECT_GT(LevelManagerDive::Instance()->TimeToStart(), 0.0f);
}

TEST_F(SceneTransitionsTest, TheCoverAlsoHidesTheWayBackFromTheResultsToTheLoadout) {
  BootToLoadout();
  StartRun();
  LevelManagerDive::Instance()->characterController->SetCurrentLife(0);
  // The popup counts as shown once the lookup by path finds it, and 120 steps give it two seconds.
  ASSERT_TRUE(
      StepUntil([] { return engine::SceneObject::Find("Run Canvas/Second Chance") != nullptr; }, 120));
  Tap("Run Canvas/Second Chance/Window/No Thanks");
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAMEOVER); }, 60));
  engine::SceneObject& cover = Find("Loading Canvas", "Cover");
  // Tap presses a point on the screen, not the button itself, so a panel lying over that point
  // could take the press. A missing panel is fine.
  if (engine::SceneObject* challenges = engine::SceneObject::Find("Game Over Canvas/Challenges"))
    challenges->SetActive(false);
  Tap("Game Over Canvas/Loadout");
  EXPECT_TRUE(cover.activeInHierarchy());
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::LOADOUT); }, 60));
  EXPECT_GT(cover.GetComponent<engine::CanvasGroup>()->alpha, 0.95f);
  ASSERT_TRUE(StepUntil([&cover] { return !cover.activeInHierarchy(); }, 60));
}

TEST_F(SceneTransitionsTest, AFreshRunShowsTheTiltHintDuringItsCountdownOnly) {
  BootToLoadout();
  auto* hint = OfRunScreen("HUD/Help Hand").GetComponent<engine::Text>();
  ASSERT_NE(hint, nullptr);
  Tap("Loadout Canvas/Run");
  LevelManagerDive* run = LevelManagerDive::Instance();
  float brightest = 0.0f;
  // The condition also does the sampling: it runs before each step and once more after the last,
  // so the peak alpha misses no frame between steps. The result is dropped because the assertion
  // below catches a timeout.
  StepUntil(
      [&] {
        brightest = std::max(brightest, hint->color.a);
        return run->IsMoving();
      },
      600);
  ASSERT_TRUE(run->IsMoving());
  EXPECT_FLOAT_EQ(brightest, 1.0f);
  // Half a second of movement is allowed for the hint to reach exactly zero.
  engine.StepFrames(30, kFrame);
  EXPECT_FLOAT_EQ(hint->color.a, 0.0f);
}

TEST_F(SceneTransitionsTest, ThePowerUpSelectorOpensForItsOwnerAndItsClosingStartsTheCountdown) {
  BootToLoadout();
  // The stock has to be there before the run starts, since owning a power-up is what makes the
  // selector open.
  PlayerDataDive::Instance()->Add(ConsumableType::COIN_MAG);
  engine::SceneObject& selector = OfRunScreen("HUD/Selector");
  Tap("Loadout Canvas/Run");
  LevelManagerDive* run = LevelManagerDive::Instance();
  ASSERT_TRUE(StepUntil([&selector] { return selector.activeInHierarchy(); }, 120));
  // One full second passes, enough for a countdown wrongly started to show. A negative TimeToStart
  // means that it has not begun.
  engine.StepFrames(60, kFrame);
  EXPECT_LT(run->TimeToStart(), 0.0f) << "the countdown began with the selector open";
  EXPECT_FLOAT_EQ(selector.transform().localScale().y, 1.0f);

  Tap("Run Canvas/HUD/Selector/Select 1");
  ASSERT_TRUE(StepUntil([&selector] { return !selector.activeInHierarchy(); }, 60));
  EXPECT_GT(run->TimeToStart(), 0.0f);
}

TEST_F(SceneTransitionsTest, ChoosingNoPowerUpClosesTheSelectorAndKeepsTheStock) {
  BootToLoadout();
  PlayerDataDive::Instance()->Add(ConsumableType::ZOOM);
  engine::SceneObject& selector = OfRunScreen("HUD/Selector");
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([&selector] { return selector.activeInHierarchy(); }, 120));
  // The loading cover is still fading: it no longer takes the taps.
  engine.StepFrames(5, kFrame);
  Tap("Run Canvas/HUD/Selector/Select None");
  ASSERT_TRUE(StepUntil([&selector] { return !selector.activeInHierarchy(); }, 60));
  EXPECT_GT(LevelManagerDive::Instance()->TimeToStart(), 0.0f);
  EXPECT_TRUE(PlayerDataDive::Instance()->consumables().contains(ConsumableType::ZOOM));
}

TEST_F(SceneTransitionsTest, TheThemeIconPopsWhenTheNextThemeIsChosen) {
  BootToLoadout();
  // The new theme joins the one a fresh player has at index 0, so it gets index 1, which the last
  // check expects.
  PlayerDataDive::Instance()->AddTheme("Frozen Falls");
  engine.StepFrames(2, kFrame);
  engine::SceneObject& icon = Find("Loadout Canvas/Theme Select/Icon");
  ASSERT_TRUE(icon.activeInHierarchy());
  EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1.0f);
  Tap("Loadout Canvas/Theme Select/Next Theme");
  float largest = 0.0f;
  // Each scale is read before its step, so the first sample is the frame on which Tap returned.
  // The pop must pass 1.25 and be back at exactly 1 after these 30 frames, half a second.
  for (int frame = 0; frame < 30; ++frame) {
    largest = std::max(largest, icon.transform().localScale().x);
    engine.Step(kFrame);
  }
  EXPECT_GT(largest, 1.25f);
  EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1.0f);
  EXPECT_EQ(PlayerDataDive::Instance()->usedTheme(), 1);
}

}  // namespace
