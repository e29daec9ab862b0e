/*
 * Checks which contact callbacks arrive, on which objects and how often. The tests build small
 * scenes, step the engine and compare the event lists of ContactRecorder components, where a
 * repeated or missing event breaks the match. They cover triggers moved or enabled over a sleeping
 * body, colliders destroyed or disabled while touching, the data of a solid collision, and a shape
 * made of several pieces. Taking the list after each phase keeps the phases apart.
 */
#include <gtest/gtest.h>

#include "contact_recorder.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "world_check.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// A still player body and a trigger riding on a container that the test moves.
class MovingTriggerTest : public ::testing::Test {
 protected:
  MovingTriggerTest() {
    player->SetLayer(11);
    body = player->AddComponent<Rigidbody2D>();
    body->gravityScale = 0.0f;
    player->AddComponent<CircleCollider2D>()->radius = 0.5f;
    recorder = player->AddComponent<ContactRecorder>();
    container->transform().SetPosition({0.0f, -10.0f, 0.0f});
    coin->SetLayer(8);
    // With false the coin keeps its local position of zero and so sits on the container at y =
    // -10. Keeping the world position instead would leave it on top of the player.
    coin->transform().SetParent(&container->transform(), false);
    coin->AddComponent<BoxCollider2D>()->isTrigger = true;
    coinRecorder = coin->AddComponent<ContactRecorder>();
  }

  // Steps the engine after every small move. The moves of 0.25 are short against the player's
  // diameter of 1, so the coin cannot jump across without a step in which they overlap.
  void MoveContainer(float dy, int steps) {
    for (int i = 0; i < steps; ++i) {
      container->transform().Translate({0.0f, dy, 0.0f});
      engine.Step(kStep);
    }
  }

  Engine engine;
  SceneObject* player = SceneObject::Create("player");
  SceneObject* container = SceneObject::Create("container");
  SceneObject* coin = SceneObject::Create("coin");
  Rigidbody2D* body = nullptr;
  ContactRecorder* recorder = nullptr;
  ContactRecorder* coinRecorder = nullptr;
};

TEST_F(MovingTriggerTest, StaticTriggerMovedOntoSleepingBodyIsReportedOncePerEntry) {
  engine.StepFrames(150, kStep);  // three seconds still: the body falls asleep
  // A condition of the test, not its result: with an awake body the rest would say nothing about
  // sleeping ones.
  ASSERT_FALSE(body->IsAwake());

  MoveContainer(0.25f, 80);  // from y = -10 up past the player to y = 10
  // The coin overlaps the player for several steps in a row, yet there is one entry and one exit.
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter coin", "TriggerExit coin"}));
  EXPECT_EQ(coinRecorder->Take(), (Events{"TriggerEnter player", "TriggerExit player"}));

  engine.StepFrames(150, kStep);
  ASSERT_FALSE(body->IsAwake());
  MoveContainer(-0.25f, 40);  // back down onto the player, and stop there
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter coin"}));
  engine.StepFrames(150, kStep);  // asleep inside the trigger: nothing new
  EXPECT_TRUE(recorder->Take().empty());
  // Forty moves of -0.25 take the coin from y = 0 to -10, away from the player.
  MoveContainer(-0.25f, 40);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerExit coin"}));
}

TEST_F(MovingTriggerTest, TriggerEnabledOverSleepingBodyIsReported) {
  container->transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Switched off before the first step, so the body falls asleep without having met the coin.
  coin->SetActive(false);
  engine.StepFrames(150, kStep);
  ASSERT_FALSE(body->IsAwake());
  coin->SetActive(true);
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter coin"}));
}

// The character has no collider of its own, so the contact can come just from the hand. The hand
// has no body and its collider belongs to the character's, which is why recorders on both objects
// must hear of it.
TEST(ContactDeliveryTest, ReachesColliderObjectAndBodyObjectButOnlyLiveComponents) {
  Engine engine;
  SceneObject* character = SceneObject::Create("character");
  character->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
  auto* onBody = character->AddComponent<ContactRecorder>();
  auto* disabled = character->AddComponent<ContactRecorder>();
  disabled->SetEnabled(false);
  SceneObject* hand = SceneObject::Create("hand");
  hand->transform().SetParent(&character->transform(), false);
  // Local offset from the character at the origin, which puts the hand right on the zone at x = 2.
  hand->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  auto* handCollider = hand->AddComponent<BoxCollider2D>();
  auto* onHand = hand->AddComponent<ContactRecorder>();
  SceneObject* zone = SceneObject::Create("zone");
  zone->transform().SetPosition({2.0f, 0.0f, 0.0f});
  zone->AddComponent<CircleCollider2D>()->isTrigger = true;

  engine.Step(kStep);
  EXPECT_EQ(handCollider->attachedRigidbody(), character->GetComponent<Rigidbody2D>());
  EXPECT_EQ(onHand->Take(), (Events{"TriggerEnter zone"}));
  EXPECT_EQ(onBody->Take(), (Events{"TriggerEnter zone"}));
  EXPECT_TRUE(disabled->Take().empty());
}

// Destroys the other object on its first trigger contact.
class Destroyer : public Component {
 public:
  int calls = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++calls;
    // Takes effect inside the callback, so the coin and its recorder are already gone when the
    // remaining deliveries are made.
    DestroyImmediate(other.sceneObject());
  }
};

TEST(ContactDeliveryTest, ColliderDestroyedInCallbackGetsNoLaterDeliveries) {
  Engine engine;
  SceneObject* player = SceneObject::Create("player");
  player->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
  player->AddComponent<CircleCollider2D>();
  auto* destroyer = player->AddComponent<Destroyer>();
  // A Ref reads as false once its object is destroyed, which a plain pointer could not tell.
  std::vector<Ref<SceneObject>> coins;
  for (int i = 0; i < 3; ++i) {
    SceneObject* coin = SceneObject::Create("coin");
    coin->AddComponent<BoxCollider2D>()->isTrigger = true;
    coin->AddComponent<ContactRecorder>();
    coins.emplace_back(coin);
  }
  engine.Step(kStep);
  // All three coins overlap the player from the first step. Destroying one must not swallow the
  // entries of the others.
  EXPECT_EQ(destroyer->calls, 3);
  for (const auto& coin : coins) EXPECT_FALSE(coin);
  ExpectValidWorld();
  engine.StepFrames(3, kStep);
  EXPECT_EQ(destroyer->calls, 3);
}

TEST(ContactDeliveryTest, CollisionReportsOtherSideNormalAndRelativeVelocity) {
  Engine engine;
  SceneObject* ground = SceneObject::Create("ground");
  // The ground's top is at y = 0.5, so a crate of side 1 comes to rest with its centre at 1.
  ground->AddComponent<BoxCollider2D>()->size = {10.0f, 1.0f};
  auto* groundRecorder = ground->AddComponent<ContactRecorder>();
  SceneObject* crate = SceneObject::Create("crate");
  crate->transform().SetPosition({0.0f, 3.0f, 0.0f});
  auto* crateBody = crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<BoxCollider2D>();
  auto* crateRecorder = crate->AddComponent<ContactRecorder>();

  engine.StepFrames(100, kStep);
  ASSERT_EQ(crateRecorder->Take(), (Events{"CollisionEnter ground"}));
  EXPECT_EQ(groundRecorder->Take(), (Events{"CollisionEnter crate"}));
  // Take() above emptied the event strings, but the recorded collisions remain.
  const Collision2D& seenByCrate = crateRecorder->collisions.at(0);
  // The names are seen from the other side: otherCollider and otherRigidbody belong to the
  // receiver, while collider and rigidbody belong to what it hit. The ground has no body, hence
  // the null above.
  EXPECT_EQ(seenByCrate.otherCollider, crate->GetComponent<BoxCollider2D>());
  EXPECT_EQ(seenByCrate.rigidbody, nullptr);
  EXPECT_EQ(seenByCrate.otherRigidbody, crateBody);
  EXPECT_GT(seenByCrate.normal.y, 0.9f);  // from the ground up to the crate
  // Positive although the crate falls: the ground's velocity of 0 minus the crate's negative one.
  EXPECT_GT(seenByCrate.relativeVelocity.y, 2.0f);
  EXPECT_GT(seenByCrate.contactCount, 0);
  // The same contact seen from the ground has its normal turned round.
  EXPECT_LT(groundRecorder->collisions.at(0).normal.y, -0.9f);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);  // resting on the ground
}

TEST(ContactDeliveryTest, DisablingColliderEndsItsContacts) {
  Engine engine;
  SceneObject* player = SceneObject::Create("player");
  player->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
  player->AddComponent<CircleCollider2D>();
  auto* recorder = player->AddComponent<ContactRecorder>();
  SceneObject* zone = SceneObject::Create("zone");
  auto* zoneCollider = zone->AddComponent<BoxCollider2D>();
  zoneCollider->isTrigger = true;
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter zone"}));
  // Nothing moves in this test. The exit comes from switching the collider off, and switching it
  // on again over the player counts as a new entry.
  zoneCollider->SetEnabled(false);
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerExit zone"}));
  ExpectValidWorld();
  zoneCollider->SetEnabled(true);
  engine.Step(kStep);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter zone"}));
}

TEST(ContactDeliveryTest, PolygonOfSeveralPiecesReportsOncePerPair) {
  Engine engine;
  SceneObject* zone = SceneObject::Create("zone");
  auto* ell = zone->AddComponent<PolygonCollider2D>();
  ell->isTrigger = true;
  ell->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // concave: split into triangles
  SceneObject* player = SceneObject::Create("player");
  // At y = 0.5 with radius 0.4 the player spans 0.1 to 0.9 and stays within the bottom arm, which
  // reaches from 0 to 1.
  player->transform().SetPosition({-5.0f, 0.5f, 0.0f});
  auto* body = player->AddComponent<Rigidbody2D>();
  body->gravityScale = 0.0f;
  body->SetVelocity({5.0f, 0.0f});
  player->AddComponent<CircleCollider2D>()->radius = 0.4f;
  auto* recorder = player->AddComponent<ContactRecorder>();
  // Four seconds at speed 5 carry the player from x = -5 to 15, well past the arm's end at 3.
  engine.StepFrames(200, kStep);  // along the bottom arm, across several pieces
  // Touching and leaving single pieces must not show: the pair counts as one contact from the
  // first piece entered to the last one left.
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter zone", "TriggerExit zone"}));
  ExpectValidWorld();
}

}  // namespace
