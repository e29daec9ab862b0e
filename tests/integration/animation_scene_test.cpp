// Animation authored as content: an animator in a scene plays a controller from the content
// folder, its clips' events call operations of components beside it, and parameters set from
// code move it between states.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "probes.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimationSceneTest : public ::testing::Test {
 protected:
  AnimationSceneTest() {
    content.Write("animations/door_swing.json", R"({
      "length": 0.5,
      "curves": [{"property": "position.x", "curve": [[0, 0, 4, 4], [0.5, 2, 4, 4]]}],
      "events": [{"time": 0.25, "operation": "Add", "argument": 3}]})");
    content.Write("animators/door.json", R"({
      "parameters": [{"name": "Close", "type": "trigger"}],
      "states": [
        {"name": "Opening", "clip": "door_swing", "transitions": [{"to": "Closed", "when": ["Close"]}]},
        {"name": "Closed", "clip": {"length": 0.2, "events": [{"time": 0, "operation": "Bump"}]}}]})");
    content.Scene("Hall", R"({"objects": [{"name": "Door", "components": [
      {"type": "Animator", "fields": {"controller": "door"}},
      {"type": "it.OperationProbe"}]}]})");
    SceneManager::Get().LoadScene("Hall");
    door = SceneObject::Find("Door");
    animator = door->GetComponent<Animator>();
    probe = door->GetComponent<integration::OperationProbe>();
  }
  test::TempContent content;
  Engine engine;
  SceneObject* door = nullptr;
  Animator* animator = nullptr;
  integration::OperationProbe* probe = nullptr;
};

}  // namespace

TEST_F(AnimationSceneTest, ClipEventsCallOperationsAndATriggerFromCodeChangesState) {
  ASSERT_NE(animator->controller, nullptr);
  engine.StepFrames(12, kFrame);  // 0.2 s: before the event
  EXPECT_TRUE(animator->IsInState("Opening"));
  EXPECT_EQ(probe->total, 0);
  EXPECT_NEAR(door->transform().localPosition().x, 0.8f, 0.05f);

  engine.StepFrames(24, kFrame);  // 0.6 s: past the event and the clip's end
  EXPECT_EQ(probe->total, 3);
  EXPECT_NEAR(door->transform().localPosition().x, 2.0f, 1e-4f);
  EXPECT_TRUE(animator->IsInState("Opening"));  // no trigger yet, so no way out

  animator->SetTrigger("Close");
  engine.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Closed"));
  EXPECT_EQ(probe->bumps, 1);  // the new state's event at 0 fires on entry
  EXPECT_FALSE(animator->IsTriggerSet("Close"));
  engine.StepFrames(30, kFrame);
  EXPECT_EQ(probe->bumps, 1);
  EXPECT_EQ(probe->total, 3);
}
