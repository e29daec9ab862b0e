// The game manager of a scene loaded from content, placed before its states: it registers them
// and enters the first while it is being enabled, before the states themselves have woken.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/frame/game_manager.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

// Starts a routine on itself when entered, as the loadout does.
class CountingState : public AState {
  NIMBORA_COMPONENT(CountingState)
 public:
  GameStateName stateName = GameStateName::LOADOUT;
  bool awoken = false;
  // Starts as true so that the false the test looks for can come from nowhere but Enter, which
  // copies awoken at that moment.
  bool awokenAtEnter = true;
  int entered = 0;
  int frames = 0;
  RoutineHandle counting;

  void Awake() override { awoken = true; }
  void Enter(AState*) override {
    ++entered;
    awokenAtEnter = awoken;
    counting = StartRoutine("Count", Count());
  }
  void Exit(AState*) override {}
  void Tick() override {}
  GameStateName GetName() const override { return stateName; }
  // Makes stateName settable from scene content; without it both states in the scene would keep
  // the default, LOADOUT, and clash.
  static void Reflect(TypeBuilder<CountingState>& t) { t.Field("stateName", &CountingState::stateName); }

 private:
  Routine Count() {
    for (;;) {
      // Counts before it waits, so the first count falls in the start of the routine itself, ahead
      // of any engine step.
      ++frames;
      co_await NextFrame{};
    }
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(CountingState, "test.CountingState", AState)

TEST(GameManagerWakeup, AManagerBeforeItsStatesEntersTheFirstAndItsRoutinesRun) {
  test::TempContent content;
  // The manager is listed first and names its states by path, so it is enabled while they still
  // wait for their Awake.
  content.Scene("MainDive_new", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager",
          "fields": {"states": ["States/Loadout", "States/Game"]}}]},
      {"name": "States", "children": [
          {"name": "Loadout", "components": [{"type": "test.CountingState", "fields": {"stateName": "LOADOUT"}}]},
          {"name": "Game", "components": [{"type": "test.CountingState", "fields": {"stateName": "GAME"}}]}]}]})");
  Engine engine;
  LogCapture log;
  SceneManager::Get().LoadScene("MainDive_new");

  auto* loadout = SceneObject::Find("States/Loadout")->GetComponent<CountingState>();
  auto* game = SceneObject::Find("States/Game")->GetComponent<CountingState>();
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->topState(), loadout);
  EXPECT_EQ(loadout->entered, 1);
  EXPECT_FALSE(loadout->awokenAtEnter) << "entered while the manager was being enabled";
  EXPECT_TRUE(loadout->counting.IsRunning());
  EXPECT_EQ(game->manager.get(), GameManager::Instance());

  engine.StepFrames(3, 1.0f / 60.0f);
  // One count when the routine starts on entry plus one for each of the three steps makes 4. A
  // routine lost because its owner had not woken would stay below that.
  EXPECT_EQ(loadout->frames, 4);
  EXPECT_EQ(game->entered, 0);
  // The message after << is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
}
