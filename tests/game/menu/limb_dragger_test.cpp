/*
 * Drags ragdoll limbs with a scripted mouse or finger and checks which body is taken, how it
 * follows and when it is let go. Tests place limbs in world units; the fixture turns world points
 * into screen points through the camera, feeds them to the input source and steps the engine so
 * that the dragger and the physics react. Pointer changes take effect in a step, so a test must
 * step before it reads the result.
 */
#include "game/menu/limb_dragger.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "game/framework/screen_size.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class LimbDraggerTest : public ::testing::Test {
 protected:
  LimbDraggerTest() {
    // A square screen of 1000 pixels with an orthographic size of 5 shows 10 by 10 world units, so
    // one unit is 100 pixels and the points used by the tests all lie in view.
    screen.Set(1000, 1000);
    SceneObject* view = SceneObject::Create("Main Camera");
    view->SetTag("MainCamera");
    view->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = view->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(input);
    dragger = SceneObject::Create("Ragdoll")->AddComponent<LimbDragger>();
    engine.Step(kStep);
  }

  Rigidbody2D* Limb(const char* name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    SceneObject* limb = SceneObject::Create(name);
    limb->transform().SetPosition(Vec3(at, 0.0f));
    auto* body = limb->AddComponent<Rigidbody2D>();
    body->bodyType = type;
    // Without gravity a limb stays where it was placed, so movement in a test comes from the drag
    // or from a joint.
    body->gravityScale = 0.0f;
    limb->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    return body;
  }

  Vec2 Screen(Vec2 world) const {
    const Vec3 s = camera->WorldToScreenPoint(Vec3(world, 0.0f));
    return {s.x, s.y};
  }

  // Includes the step that handles the press, so dragged() can be read right after it returns.
  void PressAt(Vec2 world) {
    input->SetMousePosition(Screen(world));
    input->PressMouse();
    engine.Step(kStep);
  }
  void MoveTo(Vec2 world) { input->SetMousePosition(Screen(world)); }

  ScreenSize screen;
  Engine engine;
  Camera* camera = nullptr;
  std::shared_ptr<ScriptedInputSource> input;
  LimbDragger* dragger = nullptr;
};

}  // namespace

TEST_F(LimbDraggerTest, APressTakesTheLimbUnderThePointerAndItFollowsUntilLetGo) {
  Rigidbody2D* hand = Limb("hand", {0.0f, 0.0f});
  Rigidbody2D* foot = Limb("foot", {3.0f, 0.0f});
  engine.Step(kStep);
  PressAt({0.2f, 0.1f});
  ASSERT_EQ(dragger->dragged(), hand);

  // The limb was taken at (0.2, 0.1) from its centre. With the pointer at (1.2, -2.9) the centre
  // should therefore settle at (1.2 - 0.2, -2.9 - 0.1) = (1, -3).
  MoveTo({1.2f, -2.9f});
  engine.StepFrames(60, kStep);
  EXPECT_NEAR(hand->position().x, 1.0f, 0.05f)
      << "the limb keeps the point it was taken by under the pointer";
  EXPECT_NEAR(hand->position().y, -3.0f, 0.05f);
  EXPECT_NEAR(foot->position().x, 3.0f, 1e-4f);

  input->ReleaseMouse();
  engine.Step(kStep);
  EXPECT_EQ(dragger->dragged(), nullptr);
  MoveTo({4.0f, 4.0f});
  const Vec2 resting = hand->position();
  engine.StepFrames(20, kStep);
  // The tolerance of 0.2 leaves room for the limb to coast a little on its remaining speed, while
  // the pointer is several units away.
  EXPECT_NEAR(glm::distance(hand->position(), resting), 0.0f, 0.2f) << "a let-go limb is no longer pulled";
}

TEST_F(LimbDraggerTest, OfTwoLimbsInReachTheNearestIsTakenAndStaticBodiesNever) {
  Limb("upperArm", {0.0f, 0.0f});
  Rigidbody2D* forearm = Limb("forearm", {0.6f, 0.0f});
  Limb("wall", {-1.0f, 2.0f}, RigidbodyType2D::Static);
  engine.Step(kStep);
  // The forearm spans 0.35 to 0.85 in x and contains the point, with its centre 0.2 away. The
  // upper arm ends at 0.25 and its centre is 0.4 away, so the forearm is nearer by either measure.
  PressAt({0.4f, 0.0f});
  EXPECT_EQ(dragger->dragged(), forearm);
  input->ReleaseMouse();
  engine.Step(kStep);

  // The press is at the very centre of the wall, so its static body type is what keeps it from
  // being taken.
  PressAt({-1.0f, 2.0f});
  EXPECT_EQ(dragger->dragged(), nullptr);
}

TEST_F(LimbDraggerTest, AHeldPointerMovedOntoALimbDoesNotTakeIt) {
  Rigidbody2D* hand = Limb("hand", {0.0f, 0.0f});
  engine.Step(kStep);
  PressAt({3.0f, 3.0f});
  EXPECT_EQ(dragger->dragged(), nullptr);
  // The button is still down from the press on empty ground. A limb is taken at the moment of the
  // press, so sliding onto the hand later must leave it alone.
  MoveTo({0.0f, 0.0f});
  engine.StepFrames(5, kStep);
  EXPECT_EQ(dragger->dragged(), nullptr);
  EXPECT_EQ(hand->position(), Vec2(0.0f, 0.0f));
}

TEST_F(LimbDraggerTest, AFingerDragsLikeTheMouseAndAFlickIsCappedInSpeed) {
  Rigidbody2D* hand = Limb("hand", {0.0f, 0.0f});
  engine.Step(kStep);
  input->TouchDown(3, Screen({0.0f, 0.0f}));
  engine.Step(kStep);
  ASSERT_EQ(dragger->dragged(), hand);
  // The finger jumps about 6.36 units at once. Covering that in one step of 0.02 would take a
  // speed of about 318, which is what the comparison with maxSpeed is about.
  input->TouchMove(3, Screen({4.5f, 4.5f}));
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_LE(glm::length(hand->velocity()), dragger->maxSpeed + 1e-3f);
  EXPECT_GT(glm::length(hand->velocity()), 0.0f);
  input->TouchUp(3);
  engine.StepFrames(2, kStep);
  EXPECT_EQ(dragger->dragged(), nullptr);
}

TEST_F(LimbDraggerTest, DraggingAHingedLimbTurnsItsJoint) {
  Rigidbody2D* arm = Limb("arm", {1.0f, 0.0f});
  arm->sceneObject().GetComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
  auto* shoulder = arm->sceneObject().AddComponent<HingeJoint2D>();
  // The arm is 2 long with its centre at x = 1, so this local anchor puts the shoulder at the
  // world origin.
  shoulder->anchor = {-1.0f, 0.0f};
  engine.Step(kStep);
  PressAt({1.8f, 0.0f});
  ASSERT_EQ(dragger->dragged(), arm);
  // The grip was 1.8 from the shoulder and the target is at the same distance, so the arm can
  // reach it by a pure quarter turn, which the joint reports as 90 degrees.
  MoveTo({0.0f, 1.8f});  // straight up from the shoulder
  engine.StepFrames(100, kStep);
  EXPECT_NEAR(shoulder->jointAngle(), 90.0f, 2.0f);
}
