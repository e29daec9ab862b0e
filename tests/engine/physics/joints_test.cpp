#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "world_check.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

class SpringJointTest : public ::testing::Test {
 protected:
  SpringJointTest() {
    anchor->transform().SetPosition({0.0f, 5.0f, 0.0f});
    spring = anchor->AddComponent<SpringJoint2D>();
    spring->frequency = 1.0f;
    spring->dampingRatio = 0.1f;
    weight->transform().SetPosition({0.0f, 3.0f, 0.0f});
    body = weight->AddComponent<Rigidbody2D>();
    weight->AddComponent<CircleCollider2D>()->radius = 0.25f;
    spring->connectedBody = body;
  }

  Vec2 WeightAt() const { return Vec2(weight->transform().position()); }

  Engine engine;
  SceneObject* anchor = SceneObject::Create("anchor");
  SceneObject* weight = SceneObject::Create("weight");
  SpringJoint2D* spring = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(SpringJointTest, WeightSettlesStretchedBelowAnchorAndSwings) {
  engine.StepFrames(600, kStep);
  ASSERT_TRUE(spring->isBuilt());
  EXPECT_NEAR(spring->distance, 2.0f, 1e-4f);  // configured from the placement
  // Settled where the spring carries the weight: stretched by g / (2 pi f)^2 = 0.25.
  EXPECT_NEAR(WeightAt().x, 0.0f, 0.01f);
  EXPECT_NEAR(WeightAt().y, 5.0f - 2.0f - 0.2485f, 0.02f);

  body->SetVelocity({4.0f, 0.0f});
  float minX = 0.0f, maxX = 0.0f, maxY = -100.0f;
  for (int i = 0; i < 200; ++i) {
    engine.Step(kStep);
    minX = std::min(minX, WeightAt().x);
    maxX = std::max(maxX, WeightAt().x);
    maxY = std::max(maxY, WeightAt().y);
  }
  EXPECT_GT(maxX, 0.5f);
  EXPECT_LT(minX, -0.5f);  // swung back through and beyond the anchor's vertical
  EXPECT_LT(maxY, 5.0f);
}

TEST_F(SpringJointTest, AnchorFollowsItsMovingObjectAndConnectsLate) {
  spring->connectedBody = nullptr;
  engine.StepFrames(10, kStep);
  EXPECT_LT(WeightAt().y, 3.0f);  // unconnected: a world point holds nothing
  weight->transform().SetPosition({0.0f, 3.0f, 0.0f});
  body->SetVelocity({0.0f, 0.0f});
  spring->connectedBody = body;
  body->drag = 1.0f;  // calms the swing
  engine.StepFrames(300, kStep);
  anchor->transform().SetPosition({3.0f, 5.0f, 0.0f});
  engine.StepFrames(600, kStep);
  EXPECT_NEAR(WeightAt().x, 3.0f, 0.05f);
  EXPECT_LT(WeightAt().y, 3.0f);
}

TEST_F(SpringJointTest, DestroyedConnectedBodyTakesTheJointAway) {
  engine.StepFrames(5, kStep);
  ASSERT_TRUE(spring->isBuilt());
  Destroy(weight);
  engine.StepFrames(5, kStep);
  EXPECT_FALSE(spring->connectedBody);
  EXPECT_FALSE(spring->isBuilt());  // nothing left that could move
  ExpectValidWorld();
  Destroy(anchor);
  engine.Step(kStep);
  ExpectValidWorld();  // the stand-in body went with the joint
}

TEST_F(SpringJointTest, ConnectedAnchorFollowsTheScaleOfItsObject) {
  // The weight hangs by a rod from a point above its centre; halving its model's scale halves
  // that offset, so the weight settles half as far below the rod's end.
  SceneObject* model = SceneObject::Create("model");
  model->transform().SetPosition({0.0f, 3.0f, 0.0f});
  weight->transform().SetParent(&model->transform());
  spring->connectedAnchor = {0.0f, 1.0f};
  spring->frequency = 0.0f;
  body->drag = 1.0f;
  engine.StepFrames(100, kStep);
  ASSERT_NEAR(WeightAt().y, 3.0f, 0.01f);  // the rod of 1 from the anchor at 5 ends at 4
  model->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  engine.StepFrames(100, kStep);
  EXPECT_NEAR(spring->distance, 1.0f, 1e-4f);  // kept, not measured again
  EXPECT_NEAR(spring->currentLength(), 1.0f, 0.01f);
  const Vec3 end = weight->transform().TransformPoint(Vec3(spring->connectedAnchor, 0.0f));
  EXPECT_NEAR(end.x, 0.0f, 0.01f);
  EXPECT_NEAR(end.y, 4.0f, 0.01f);
  EXPECT_NEAR(WeightAt().y, 3.5f, 0.01f);
}

struct HingeCase {
  const char* name;
  bool gravity;
  bool limited;
  bool motor;
  float expectedDegrees;
  friend void PrintTo(const HingeCase& c, std::ostream* os) { *os << c.name; }
};

class HingeJointTest : public ::testing::TestWithParam<HingeCase> {};

// An arm 2 long, hinged at its left end to the world at the origin.
TEST_P(HingeJointTest, ReportsAngleInDegrees) {
  const HingeCase& c = GetParam();
  Engine engine;
  SceneObject* arm = SceneObject::Create("arm");
  arm->transform().SetPosition({1.0f, 0.0f, 0.0f});
  auto* body = arm->AddComponent<Rigidbody2D>();
  body->gravityScale = c.gravity ? 1.0f : 0.0f;
  body->angularDrag = 10.0f;
  arm->AddComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->anchor = {-1.0f, 0.0f};
  hinge->useLimits = c.limited;
  hinge->limits = {-30.0f, 30.0f};
  hinge->useMotor = c.motor;
  hinge->motor.motorSpeed = 90.0f;
  EXPECT_FLOAT_EQ(hinge->jointAngle(), 0.0f);
  engine.StepFrames(300, kStep);
  EXPECT_NEAR(hinge->jointAngle(), c.expectedDegrees, 3.0f);
  EXPECT_NEAR(std::fmod(body->rotation() - c.expectedDegrees, 360.0f), 0.0f, 3.0f);
  // The left end stays on the hinge.
  const Vec3 end = arm->transform().TransformPoint({-1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(end.x, 0.0f, 0.02f);
  EXPECT_NEAR(end.y, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Hinges, HingeJointTest,
                         ::testing::Values(HingeCase{"HangsDown", true, false, false, -90.0f},
                                           HingeCase{"StopsAtLimit", true, true, false, -30.0f},
                                           // 6 s at 90 degrees per second: one and a half turns, unwrapped.
                                           HingeCase{"MotorTurnsPastFullTurn", false, false, true, 540.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HingeJointBetweenBodiesTest, AngleIsRelativeToConnectedBody) {
  Engine engine;
  SceneObject* torso = SceneObject::Create("torso");
  auto* torsoBody = torso->AddComponent<Rigidbody2D>();
  torsoBody->bodyType = RigidbodyType2D::Kinematic;
  torso->AddComponent<BoxCollider2D>();
  SceneObject* limb = SceneObject::Create("limb");
  limb->transform().SetParent(&torso->transform(), false);
  limb->transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
  auto* limbBody = limb->AddComponent<Rigidbody2D>();
  limbBody->gravityScale = 0.0f;
  limb->AddComponent<BoxCollider2D>();
  auto* hinge = limb->AddComponent<HingeJoint2D>();
  hinge->anchor = {-1.0f, 0.0f};
  hinge->connectedBody = torsoBody;
  engine.Step(kStep);
  torsoBody->SetAngularVelocity(45.0f);  // the torso turns, the limb is dragged along at the hinge
  limbBody->SetAngularVelocity(0.0f);
  engine.StepFrames(50, kStep);
  EXPECT_NEAR(torsoBody->rotation(), 45.0f, 1.0f);
  EXPECT_NEAR(hinge->jointAngle(), limbBody->rotation() - torsoBody->rotation(), 0.01f);
}

// A character model with a kinematic torso and a hanging limb hinged to it, scaled down to 80 %
// and back while its bodies rest, the way the zoom power-up does it.
TEST(HingeJointBetweenBodiesTest, AnchorsFollowTheModelScaleAndTheAngleCarriesOn) {
  Engine engine;
  SceneObject* model = SceneObject::Create("model");
  SceneObject* torso = SceneObject::Create("torso");
  torso->transform().SetParent(&model->transform(), false);
  torso->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  auto* torsoBody = torso->AddComponent<Rigidbody2D>();
  torsoBody->bodyType = RigidbodyType2D::Kinematic;
  torso->AddComponent<BoxCollider2D>();
  SceneObject* limb = SceneObject::Create("limb");
  limb->transform().SetParent(&model->transform(), false);
  limb->transform().SetLocalPosition({3.5f, 0.0f, 0.0f});
  auto* limbBody = limb->AddComponent<Rigidbody2D>();
  limbBody->angularDrag = 10.0f;
  limb->AddComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
  auto* hinge = limb->AddComponent<HingeJoint2D>();
  hinge->anchor = {-1.0f, 0.0f};
  hinge->connectedBody = torsoBody;
  engine.StepFrames(300, kStep);
  ASSERT_NEAR(hinge->jointAngle(), -90.0f, 3.0f);
  for (const float scale : {0.8f, 1.0f}) {
    SCOPED_TRACE(scale);
    const float before = hinge->jointAngle();
    torsoBody->simulated = limbBody->simulated = false;
    model->transform().SetLocalScale({scale, scale, 1.0f});
    engine.StepFrames(8, kStep);
    EXPECT_NEAR(hinge->jointAngle(), before, 1e-3f);
    ExpectValidWorld();  // the rebuilt hinge replaced the old one
    torsoBody->simulated = limbBody->simulated = true;
    engine.StepFrames(100, kStep);
    const Vec3 limbEnd = limb->transform().TransformPoint(Vec3(hinge->anchor, 0.0f));
    const Vec3 torsoEnd = torso->transform().TransformPoint(Vec3(hinge->connectedAnchor, 0.0f));
    EXPECT_NEAR(torsoEnd.x, 2.5f * scale, 1e-3f);
    EXPECT_NEAR(limbEnd.x, torsoEnd.x, 0.02f);
    EXPECT_NEAR(limbEnd.y, torsoEnd.y, 0.02f);
    EXPECT_NEAR(hinge->jointAngle(), -90.0f, 3.0f);
  }
}

}  // namespace
