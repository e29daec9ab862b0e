// Physics authored as content: bodies, colliders and named layers from a scene file, stepped by
// the engine, deliver their trigger callbacks to components placed in the same file.

#include <gtest/gtest.h>

#include "engine/content/layers.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "probes.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A ball above a trigger on the "Goal" layer, a floor below both to rest on, and a sweeper
// trigger inside a container standing off to the side.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ball", "position": [0, 4],
   "components": [
     {"type": "Rigidbody2D"},
     {"type": "CircleCollider2D", "fields": {"radius": 0.5}},
     {"type": "it.TriggerProbe"}]},
  {"name": "Goal", "layer": "Goal",
   "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [4, 0.5]}}]},
  {"name": "Floor", "position": [0, -3],
   "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
  {"name": "Container", "position": [-8, 0],
   "children": [{"name": "Sweeper", "position": [0, -2],
                 "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [1, 2]}}]}]}
]})";

class PhysicsSceneTest : public ::testing::Test {
 protected:
  PhysicsSceneTest() {
    content.Write("layers.json", R"({"8": "Goal"})");
    content.Scene("Field", kScene);
    SceneManager::Get().LoadScene("Field");
    ball = SceneObject::Find("Ball");
    probe = ball->GetComponent<integration::TriggerProbe>();
  }
  test::TempContent content;
  Engine engine;
  SceneObject* ball = nullptr;
  integration::TriggerProbe* probe = nullptr;
};

}  // namespace

TEST_F(PhysicsSceneTest, AFallingBallPassesTheNamedLayerTriggerOnceAndRestsOnTheFloor) {
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(SceneObject::Find("Goal")->layer(), 8);
  EXPECT_EQ(Layers::NameToLayer("Goal"), 8);

  engine.StepFrames(180, kFrame);

  EXPECT_EQ(probe->Count("enter Goal"), 1);
  EXPECT_EQ(probe->Count("exit Goal"), 1);
  // Resting on the floor's top (y = -2.5) with its radius of 0.5 below its centre.
  EXPECT_NEAR(ball->transform().position().y, -2.0f, 0.05f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsSceneTest, AMovingStaticTriggerReachesABodyThatHasRestedForSeconds) {
  engine.StepFrames(5 * 60, kFrame);  // long enough for the resting ball to fall asleep
  probe->events.clear();
  SceneObject* container = SceneObject::Find("Container");
  for (int frame = 0; frame < 120 && probe->Count("enter Sweeper") == 0; ++frame) {
    container->transform().Translate(Vec3(0.1f, 0.0f, 0.0f));
    engine.Step(kFrame);
  }
  EXPECT_EQ(probe->Count("enter Sweeper"), 1);
  EXPECT_NEAR(ball->transform().position().y, -2.0f, 0.05f);  // a trigger pushes nothing
}
