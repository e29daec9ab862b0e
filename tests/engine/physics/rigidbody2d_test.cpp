/*
 * Covers how a 2D body and its object's transform keep in step, how forces act, and which body a
 * collider belongs to. The tests change components, step the engine, then read transforms,
 * recorded contacts and point queries. Some changes show at once, such as an impulse or a
 * collider's attached body, while others wait for the next step, such as a force or MovePosition.
 */
#include <gtest/gtest.h>

#include "contact_recorder.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "world_check.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

class Rigidbody2DTest : public ::testing::Test {
 protected:
  Rigidbody2D* MakeBody(const char* name, Vec2 at) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0.0f});
    o->AddComponent<BoxCollider2D>();
    return o->AddComponent<Rigidbody2D>();
  }
  Engine engine;
};

TEST_F(Rigidbody2DTest, DynamicBodyFallsAndWritesItsPoseBack) {
  Rigidbody2D* body = MakeBody("crate", {2.0f, 0.0f});
  // Sets a depth of 7 after the body exists; the write-back after a step must change x, y and the
  // z angle and leave this alone.
  body->sceneObject().transform().SetPosition({2.0f, 0.0f, 7.0f});
  body->SetAngularVelocity(90.0f);
  engine.StepFrames(50, kStep);
  const Vec3 p = body->transform().position();
  // 50 steps make 1 s, so the ideal fall is 4.905. The tolerance covers stepwise integration,
  // which lands near 5.0.
  EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.15f);
  EXPECT_FLOAT_EQ(p.x, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 7.0f);                                           // depth is the object's own
  EXPECT_NEAR(body->transform().eulerAngles().z, 90.0f * 0.95f, 5.0f);  // angular drag slows it a little
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.2f);
}

TEST_F(Rigidbody2DTest, MassIsTheFieldWhateverTheColliderSize) {
  Rigidbody2D* small = MakeBody("small", {0.0f, 0.0f});
  Rigidbody2D* large = MakeBody("large", {10.0f, 0.0f});
  // A mass worked out from this size would give the two bodies different speeds; the field gives
  // 10 / 2 = 5 for both.
  large->GetComponent<BoxCollider2D>()->size = {4.0f, 4.0f};
  small->mass = large->mass = 2.0f;
  small->gravityScale = large->gravityScale = 0.0f;
  engine.Step(kStep);
  small->AddForce({10.0f, 0.0f}, ForceMode2D::Impulse);
  large->AddForce({10.0f, 0.0f}, ForceMode2D::Impulse);
  EXPECT_NEAR(small->velocity().x, 5.0f, 1e-4f);
  EXPECT_NEAR(large->velocity().x, 5.0f, 1e-4f);
  small->AddForce({100.0f, 0.0f});  // a force acts over the next step
  engine.Step(kStep);
  // 100 / 2 * 0.02 adds 1 to the 5 from the impulse.
  EXPECT_NEAR(small->velocity().x, 5.0f + 50.0f * kStep, 1e-3f);
}

TEST_F(Rigidbody2DTest, NotSimulatedBodyStaysAndLeavesItsContacts) {
  Rigidbody2D* body = MakeBody("character", {0.0f, 0.0f});
  auto* recorder = body->sceneObject().AddComponent<ContactRecorder>();
  SceneObject* zone = SceneObject::Create("zone");
  zone->AddComponent<CircleCollider2D>()->isTrigger = true;
  engine.Step(kStep);
  ASSERT_EQ(recorder->Take(), (Events{"TriggerEnter zone"}));
  // Leaving the simulation ends the contact, so one Exit arrives although the body has not moved.
  // It also takes the body's collider out of queries: the point lies in both shapes, and zone is
  // what is found.
  body->simulated = false;
  const float y = body->transform().position().y;
  engine.StepFrames(10, kStep);
  EXPECT_EQ(body->transform().position().y, y);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerExit zone"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, y}), zone->GetComponent<Collider2D>());
  body->simulated = true;
  engine.Step(kStep);
  EXPECT_LT(body->transform().position().y, y);
}

TEST_F(Rigidbody2DTest, KinematicBodyFollowsItsTransformAndCarriesChildColliders) {
  Rigidbody2D* platform = MakeBody("platform", {0.0f, 0.0f});
  platform->bodyType = RigidbodyType2D::Kinematic;
  SceneObject* edge = SceneObject::Create("edge");
  edge->transform().SetParent(&platform->transform(), false);
  edge->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
  auto* edgeCollider = edge->AddComponent<CircleCollider2D>();
  engine.StepFrames(5, kStep);
  EXPECT_EQ(edgeCollider->attachedRigidbody(), platform);
  EXPECT_EQ(platform->transform().position(), Vec3(0.0f));  // no gravity for kinematic bodies
  // The transform is the source for a kinematic body: the next step carries this move into the
  // body and its child collider, which ends at (3, 4).
  platform->transform().SetPosition({0.0f, 4.0f, 0.0f});
  engine.Step(kStep);
  EXPECT_EQ(platform->position(), Vec2(0.0f, 4.0f));
  EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 4.0f}), edgeCollider);
}

TEST_F(Rigidbody2DTest, MovePositionArrivesAtNextStepAndKeepsVelocity) {
  Rigidbody2D* body = MakeBody("mover", {0.0f, 0.0f});
  body->bodyType = RigidbodyType2D::Kinematic;
  engine.Step(kStep);
  // Covering 0.5 in one 0.02 step amounts to 25 units/s, yet the velocity reads zero afterwards.
  body->MovePosition({0.5f, 0.25f});
  engine.Step(kStep);
  EXPECT_NEAR(body->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(body->transform().position().y, 0.25f, 1e-4f);
  EXPECT_EQ(body->velocity(), Vec2(0.0f));
  body->MovePosition({10.0f, 20.0f});  // beyond what one step may travel
  engine.Step(kStep);
  EXPECT_NEAR(body->transform().position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(body->transform().position().y, 20.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, CollidersMoveToABodyAddedAboveThemAndBackWhenItGoes) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child");
  child->transform().SetParent(&parent->transform(), false);
  auto* collider = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  // The collider changes hands as soon as the body is added, and again when it is disabled,
  // without waiting for a step.
  auto* body = parent->AddComponent<Rigidbody2D>();
  EXPECT_EQ(collider->attachedRigidbody(), body);
  ExpectValidWorld();
  engine.StepFrames(25, kStep);
  EXPECT_LT(child->transform().position().y, -0.5f);
  body->SetEnabled(false);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  ExpectValidWorld();  // waiting to be built as a static collider
  const float y = child->transform().position().y;
  engine.Step(kStep);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, y}), collider);  // static where it was left
  EXPECT_EQ(child->transform().position().y, y);
  ExpectValidWorld();
}

}  // namespace
