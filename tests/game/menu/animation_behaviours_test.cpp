/*
 * Checks the behaviours attached to animator states by running small controllers written as JSON.
 * Make parses a description, puts an animator with that controller on a new object and returns it;
 * the tests then set parameters, step the engine and read the parameters back. The cases cover how
 * evenly a random pick is spread, its smallest counts, and a behaviour that must leave the
 * parameters alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/asset_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/menu/random_animation.h"
#include "game/menu/restart_running.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class AnimationBehavioursTest : public ::testing::Test {
 protected:
  Animator* Make(const char* description) {
    AssetFileContext ctx("menu_character.json");
    SceneObject* o = SceneObject::Create("MenuCharacter");
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(
        AnimatorController::FromDescription("menu", nlohmann::json::parse(description), ctx));
    return animator;
  }

  Engine engine;
};

// An idle state that picks one of four dances every time it is entered and is left again at once.
constexpr const char* kIdle = R"({
  "parameters": [{"name": "Dance", "type": "int"}, {"name": "Again", "type": "trigger"}],
  "states": [
    {"name": "Idle", "behaviours": [{"type": "RandomAnimation", "parameter": "Dance", "count": 4}],
     "transitions": [{"to": "Pause", "exitTime": 0}]},
    {"name": "Pause", "transitions": [{"to": "Idle", "when": ["Again"]}]}
  ]})";

}  // namespace

TEST_F(AnimationBehavioursTest, EnteringTheStatePicksEveryVariantInRangeAboutEquallyOften) {
  // A fixed seed makes the picks repeatable, so the bound on the counts below cannot fail by
  // chance from run to run.
  Random::InitState(1234);
  Animator* animator = Make(kIdle);
  std::map<int, int> picked;
  for (int entry = 0; entry < 400; ++entry) {
    // No pick can give -1, so a round in which the state was not entered would add a fifth key and
    // fail the size check.
    animator->SetInteger("Dance", -1);
    animator->SetTrigger("Again");
    // Gives the trigger time to lead from Pause into Idle, and Idle time to pick and leave again.
    engine.StepFrames(3, kFrame);
    ++picked[animator->GetInteger("Dance")];
  }
  ASSERT_EQ(picked.size(), 4u) << "only 0 to 3 are picked, and each of them";
  for (const auto& [value, times] : picked) {
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 4);
    // An even spread would be 400 / 4 = 100 each; 60 leaves room for chance.
    EXPECT_GT(times, 60) << value << " is picked far less than a quarter of the time";
  }
}

TEST_F(AnimationBehavioursTest, ACountOfOneAlwaysPicksZeroAndACountBelowOneIsReported) {
  Animator* one = Make(R"({"parameters": [{"name": "Dance", "type": "int"}],
    "states": [{"name": "Idle", "behaviours": [{"type": "RandomAnimation", "parameter": "Dance", "count": 1}]}]})");
  // A count of 1 can never give 9, so reading 0 afterwards proves that the behaviour wrote the
  // value.
  one->SetInteger("Dance", 9);
  engine.Step(kFrame);
  EXPECT_EQ(one->GetInteger("Dance"), 0);

  LogCapture log;
  Animator* none = Make(R"({"parameters": [{"name": "Dance", "type": "int"}],
    "states": [{"name": "Idle", "behaviours": [{"type": "RandomAnimation", "parameter": "Dance", "count": 0}]}]})");
  none->SetInteger("Dance", 9);
  engine.Step(kFrame);
  // With a count of 0 there is nothing to pick from, so the parameter keeps its old value.
  EXPECT_EQ(none->GetInteger("Dance"), 9);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "RandomAnimation needs a count of at least 1 to pick \"Dance\" from"));
}

TEST_F(AnimationBehavioursTest, RestartRunningLoadsOnAStateAndLeavingItChangesNothingInTheDive) {
  EXPECT_EQ(RestartRunning::s_DeadHash, Animator::StringToHash("Dead"));
  Animator* animator =
      Make(R"({"parameters": [{"name": "Dead", "type": "bool"}, {"name": "Go", "type": "trigger"}],
    "states": [{"name": "Stumble", "behaviours": [{"type": "RestartRunning"}],
                "transitions": [{"to": "Run", "when": ["Go"]}]},
               {"name": "Run"}]})");
  // Runs a frame in the first state before the trigger is set, so both entering and leaving it are
  // covered.
  engine.Step(kFrame);
  animator->SetTrigger("Go");
  engine.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_FALSE(animator->GetBool("Dead"));
}
