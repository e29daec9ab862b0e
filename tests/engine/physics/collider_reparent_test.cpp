/*
 * Moves a box collider between parents while the simulation runs and checks which body it belongs
 * to. Each test changes the hierarchy, steps the engine so that physics takes up the change, and
 * compares attachedRigidbody() with the body expected above the collider. It then runs more
 * frames, since the box must also move or stay put accordingly, and ExpectValidWorld() is called
 * after the change.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "world_check.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// A falling body "carrier" at x = 0, a floating body "holder" at x = 10 and a box collider on an
// object that may be moved around between them.
class ColliderReparentTest : public ::testing::Test {
 protected:
  // The holder has no gravity and keeps its height while the carrier falls. The loose box starts
  // five units from either of them.
  ColliderReparentTest() {
    carrier->AddComponent<BoxCollider2D>();
    carrierBody = carrier->AddComponent<Rigidbody2D>();
    holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
    holder->AddComponent<BoxCollider2D>();
    holderBody = holder->AddComponent<Rigidbody2D>();
    holderBody->gravityScale = 0.0f;
    box->transform().SetPosition({5.0f, 0.0f, 0.0f});
    collider = box->AddComponent<BoxCollider2D>();
  }

  float BoxY() const { return box->transform().position().y; }

  Engine engine;
  SceneObject* carrier = SceneObject::Create("carrier");
  SceneObject* holder = SceneObject::Create("holder");
  SceneObject* box = SceneObject::Create("box");
  Rigidbody2D* carrierBody = nullptr;
  Rigidbody2D* holderBody = nullptr;
  BoxCollider2D* collider = nullptr;
};

TEST_F(ColliderReparentTest, StaticColliderMovedUnderABodyRidesWithIt) {
  engine.Step(kStep);
  ASSERT_EQ(collider->attachedRigidbody(), nullptr);
  // The box keeps its world position when it gets a new parent, which is why the later point query
  // still looks at x = 5.
  box->transform().SetParent(&carrier->transform());
  engine.Step(kStep);
  EXPECT_EQ(collider->attachedRigidbody(), carrierBody);
  ExpectValidWorld();
  engine.StepFrames(25, kStep);
  // Half a second of free fall covers about 1.2 units at earth gravity, so -0.5 leaves a wide
  // margin.
  EXPECT_LT(BoxY(), -0.5f);
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, BoxY()}), collider);
}

// Comparing just the collider's direct parent would miss this change; the body has to be looked
// for further up the chain.
TEST_F(ColliderReparentTest, ColliderJoinsABodyWhenAnAncestorIsMovedUnderIt) {
  SceneObject* group = SceneObject::Create("group");
  box->transform().SetParent(&group->transform());
  engine.Step(kStep);
  ASSERT_EQ(collider->attachedRigidbody(), nullptr);
  group->transform().SetParent(&carrier->transform());  // the collider's own parent stays the same
  engine.Step(kStep);
  EXPECT_EQ(collider->attachedRigidbody(), carrierBody);
  ExpectValidWorld();
  engine.StepFrames(25, kStep);
  EXPECT_LT(BoxY(), -0.5f);
}

TEST_F(ColliderReparentTest, ColliderMovedOutFromUnderItsBodyStaysWhereItWasLeft) {
  carrierBody->mass = 2.0f;
  box->transform().SetParent(&carrier->transform());
  engine.StepFrames(10, kStep);
  ASSERT_EQ(collider->attachedRigidbody(), carrierBody);
  box->transform().SetParent(nullptr);
  // Taken before the next step and compared exactly below: once detached, the box may not drift at
  // all.
  const float y = BoxY();
  engine.Step(kStep);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  ExpectValidWorld();
  engine.StepFrames(25, kStep);
  EXPECT_EQ(BoxY(), y);
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, y}), collider);
  EXPECT_LT(carrier->transform().position().y, y - 1.0f);  // the body fell on without it
  carrierBody->AddForce({1.0f, 0.0f}, ForceMode2D::Impulse);
  // An impulse of 1 on a mass of 2 changes the speed by 0.5. Losing the collider must not have
  // altered the mass.
  EXPECT_NEAR(carrierBody->velocity().x, 0.5f, 1e-4f);  // its mass is still the field's
}

TEST_F(ColliderReparentTest, ColliderMovedToAnotherBodyFollowsTheNewOne) {
  box->transform().SetParent(&carrier->transform());
  engine.Step(kStep);
  ASSERT_EQ(collider->attachedRigidbody(), carrierBody);
  box->transform().SetParent(&holder->transform());
  const float y = BoxY();
  engine.Step(kStep);
  EXPECT_EQ(collider->attachedRigidbody(), holderBody);
  ExpectValidWorld();
  holderBody->SetVelocity({0.0f, 5.0f});
  engine.StepFrames(10, kStep);
  // Ten steps of 0.02 s at speed 5 lift the box by 1.
  EXPECT_NEAR(BoxY(), y + 1.0f, 0.05f);
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, BoxY()}), collider);
}

}  // namespace
