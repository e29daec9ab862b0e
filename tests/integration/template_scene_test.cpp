// Templates placed in a scene: each copy's inner references point into that copy, so a joint
// inside a template holds its own copy's body, and physics runs on every copy alike.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TemplateSceneTest : public ::testing::Test {
 protected:
  TemplateSceneTest() {
    // A bob hinged at the pivot two units to its left, hanging from a fixed anchor there.
    content.Template("Pendulum", R"({"name": "Pendulum", "children": [
      {"name": "Anchor", "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Static"}}]},
      {"name": "Bob", "position": [2, 0], "components": [
        {"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "fields": {"radius": 0.25}},
        {"type": "HingeJoint2D", "fields": {"connectedBody": "Pendulum/Anchor", "anchor": [-2, 0]}}]}]})");
    content.Scene("Clock", R"({"objects": [
      {"template": "Pendulum", "name": "Left", "position": [-5, 0]},
      {"template": "Pendulum", "name": "Right", "position": [5, 0]}]})");
    SceneManager::Get().LoadScene("Clock");
  }
  test::TempContent content;
  Engine engine;
};

}  // namespace

TEST_F(TemplateSceneTest, EachCopysJointHoldsItsOwnAnchorAndSwingsAroundIt) {
  for (const char* copy : {"Left", "Right"}) {
    SCOPED_TRACE(copy);
    SceneObject* root = SceneObject::Find(copy);
    ASSERT_NE(root, nullptr);
    auto* joint = root->transform().Find("Bob")->sceneObject().GetComponent<HingeJoint2D>();
    ASSERT_NE(joint, nullptr);
    ASSERT_TRUE(joint->connectedBody);
    EXPECT_EQ(&joint->connectedBody->sceneObject(), &root->transform().Find("Anchor")->sceneObject());
  }

  engine.StepFrames(30, kFrame);

  for (const char* copy : {"Left", "Right"}) {
    SCOPED_TRACE(copy);
    const Transform& root = SceneObject::Find(copy)->transform();
    const Vec3 anchor = root.Find("Anchor")->position();
    const Vec3 bob = root.Find("Bob")->position();
    EXPECT_LT(bob.y, anchor.y - 0.5f);  // it has swung down
    EXPECT_NEAR(glm::length(Vec2(bob) - Vec2(anchor)), 2.0f, 0.05f);
  }
}
