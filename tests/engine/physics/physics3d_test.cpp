/*
 * Exercises the 3D physics from outside: first box overlap as a pure function, then trigger
 * events, body motion and box queries inside a live engine. A test builds its scene from objects
 * and components, steps the engine by kStep, and reads the bodies or the recorders. Recorders keep
 * events in arrival order, so comparing whole lists checks order and count as well as names.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class TriggerRecorder3D : public Component {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override { events.push_back("Enter " + other.name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("Exit " + other.name()); }
};

using Events = std::vector<std::string>;

struct BoxPairCase {
  const char* name;
  Vec3 offset;
  Vec3 turnDegrees;
  bool overlaps;
  friend void PrintTo(const BoxPairCase& c, std::ostream* os) { *os << c.name; }
};

class OrientedBoxTest : public ::testing::TestWithParam<BoxPairCase> {};

TEST_P(OrientedBoxTest, SeparatingAxisTest) {
  const BoxPairCase& c = GetParam();
  OrientedBox a;  // unit cube at the origin
  OrientedBox b;
  b.centre = c.offset;
  b.axes = glm::mat3_cast(EulerDegrees(c.turnDegrees));
  EXPECT_EQ(Overlaps(a, b), c.overlaps);
  EXPECT_EQ(Overlaps(b, a), c.overlaps);
}

// A cube turned 45 degrees about z reaches 0.5 * sqrt(2) = 0.707 along x. At offset 1.15 its
// corner stands at 0.443, inside the other cube's face at 0.5; at 1.25 it stands at 0.543, clear
// of it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, OrientedBoxTest,
    ::testing::Values(BoxPairCase{"Sharing", {0.5f, 0.5f, 0.0f}, {0, 0, 0}, true},
                      BoxPairCase{"Apart", {1.05f, 0.0f, 0.0f}, {0, 0, 0}, false},
                      BoxPairCase{
                          "CornerTurnedIn", {1.15f, 0.0f, 0.0f}, {0, 0, 45}, true},  // reaches x = 0.44
                      BoxPairCase{"CornerTurnedAway", {1.25f, 0.0f, 0.0f}, {0, 0, 45}, false},
                      // Face axes all overlap; only an edge-edge axis separates these.
                      BoxPairCase{"EdgesCrossed", {0.0f, 0.7f, 1.35f}, {45, 0, 45}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Physics3DTest : public ::testing::Test {
 protected:
  // Adds no Rigidbody, so the box counts as static.
  BoxCollider* Box(const char* name, Vec3 at, bool trigger) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = trigger;
    return box;
  }
  Engine engine;
};

TEST_F(Physics3DTest, MovingBodyEntersAndLeavesTriggerOnce) {
  SceneObject* runner = SceneObject::Create("runner");
  auto* body = runner->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->SetVelocity({10.0f, 0.0f, 0.0f});
  auto* onBody = runner->AddComponent<TriggerRecorder3D>();
  SceneObject* feet = SceneObject::Create("feet");
  // The collider sits on a child while the Rigidbody is on the parent. Both objects hear the
  // trigger, but the coin is told the name of the collider's object, feet, not runner.
  feet->transform().SetParent(&runner->transform(), false);
  auto* feetBox = feet->AddComponent<BoxCollider>();
  auto* onFeet = feet->AddComponent<TriggerRecorder3D>();
  auto* coin = Box("coin", {5.0f, 0.0f, 0.0f}, true);
  auto* onCoin = coin->sceneObject().AddComponent<TriggerRecorder3D>();
  Box("wall", {5.0f, 0.0f, 3.0f}, false);  // beside the path

  // 0.2 units a step. The boxes overlap while x is between 4 and 6, so Enter falls near step 20
  // and Exit near step 30.
  engine.StepFrames(100, kStep);  // to x = 20
  EXPECT_NEAR(runner->transform().position().x, 20.0f, 1e-3f);
  EXPECT_EQ(feetBox->attachedRigidbody(), body);
  EXPECT_EQ(onFeet->events, (Events{"Enter coin", "Exit coin"}));
  EXPECT_EQ(onBody->events, (Events{"Enter coin", "Exit coin"}));
  EXPECT_EQ(onCoin->events, (Events{"Enter feet", "Exit feet"}));
}

TEST_F(Physics3DTest, NoReportWithoutTriggerBodyOrAllowedLayers) {
  auto* a = Box("a", {0, 0, 0}, true);
  auto* onA = a->sceneObject().AddComponent<TriggerRecorder3D>();
  Box("staticTwin", {0.5f, 0, 0}, false);  // neither has a body
  SceneObject* solid = SceneObject::Create("solid");
  solid->AddComponent<BoxCollider>();
  solid->AddComponent<Rigidbody>()->isKinematic = true;
  Box("solidTwin", {0, 0.5f, 0}, false);  // no trigger in this pair
  SceneObject* ghost = SceneObject::Create("ghost");
  ghost->SetLayer(12);
  ghost->AddComponent<BoxCollider>();
  ghost->AddComponent<Rigidbody>()->isKinematic = true;
  // Only ghost was moved off layer 0, so this setting silences its overlap with a and leaves
  // solid's alone.
  Physics::IgnoreLayerCollision(0, 12);
  engine.Step(kStep);
  EXPECT_EQ(onA->events, (Events{"Enter solid"}));
  Physics::IgnoreLayerCollision(0, 12, false);
  // Lifting the ban makes the standing overlap report Enter; solid's ongoing contact is not
  // reported again.
  engine.Step(kStep);
  EXPECT_EQ(onA->events, (Events{"Enter solid", "Enter ghost"}));
}

TEST_F(Physics3DTest, BodyTakesForcesGravityAndTurns) {
  SceneObject* ball = SceneObject::Create("ball");
  auto* body = ball->AddComponent<Rigidbody>();
  body->mass = 2.0f;
  body->angularDrag = 0.0f;
  body->SetAngularVelocity({0.0f, 0.0f, 0.5f * 3.14159265f});  // a quarter turn per second
  // The force is added anew for each step because it acts for one step only. Over 50 steps, or 1
  // s, 10 / 2 gives 5 units/s.
  for (int i = 0; i < 50; ++i) {
    body->AddForce({10.0f, 0.0f, 0.0f});
    engine.Step(kStep);
  }
  EXPECT_NEAR(body->velocity().x, 5.0f, 1e-3f);
  EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
  // Velocity is updated before position, so the path is 5 * 0.02 * 0.02 * (1 + ... + 50) = 2.55
  // rather than the exact 2.5.
  EXPECT_NEAR(ball->transform().position().x, 2.55f, 0.01f);
  const Vec3 up = body->rotation() * Vec3(0, 1, 0);
  EXPECT_NEAR(up.x, -1.0f, 1e-3f);
  body->AddForce({0.0f, 9.81f, 0.0f}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
}

TEST_F(Physics3DTest, OverlapBoxUsesHalfExtentsMaskAndBuffer) {
  Box("near", {1.5f, 0, 0}, false)->sceneObject().SetLayer(8);
  Box("far", {21.0f, 0, 0}, false)->sceneObject().SetLayer(8);
  Box("other", {-1.5f, 0, 0}, false)->sceneObject().SetLayer(9);
  std::array<Collider*, 4> results{};
  // The box reaches x = 20, short of far's near face at 20.5, and the mask drops other on layer 9.
  // A reach of 20.6 takes in far as well.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {20, 1, 1}, results, IdentityRotation(), 1 << 8), 1);
  EXPECT_EQ(results[0]->name(), "near");
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {20.6f, 1, 1}, results), 3);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {20.6f, 1, 1}, std::span<Collider*>(results.data(), 2)),
            2);
}

}  // namespace
