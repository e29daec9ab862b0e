/*
 * Checks a group of level objects that resets itself whenever it is enabled: it returns to its
 * start position, shows its objects and switches on again those of their colliders that are tagged
 * "Enemy". The colliders are gathered once from objectsPart, children included. Reuse imitates the
 * pool by disabling and enabling the group, and the tests disturb the group beforehand to see what
 * is restored.
 */
#include "game/obstacles/moved_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"

using namespace engine;

namespace {

// A group inside a level part: a rock snake whose bite zone is a child trigger tagged "Enemy",
// and a rock with an untagged collider.
class MovedObjectsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  MovedObjectsTest() {
    // Off the origin, so a mix-up of local and world positions would show in the results.
    part->transform().SetPosition({5.0f, 40.0f, 0.0f});
    group->transform().SetParent(&part->transform(), false);
    group->SetActive(false);
    moved = group->AddComponent<MovedObjects>();
    SceneObject* snake = Child(*group, "RockSnake", {-2.0f, 0.0f});
    SceneObject* zoneObject = Child(*snake, "BiteZone", {0.0f, 1.0f});
    zoneObject->SetTag("Enemy");
    biteZone = zoneObject->AddComponent<BoxCollider2D>();
    biteZone->isTrigger = true;
    rock = Child(*group, "Rock", {2.0f, 0.0f});
    rockCollider = rock->AddComponent<BoxCollider2D>();
    // Filled before the group is activated, so both objects are known when the colliders are
    // gathered. The bite zone is not listed; it is reached through the snake.
    moved->objectsPart = {snake, rock};
    group->SetActive(true);
  }

  SceneObject* Child(SceneObject& parent, const std::string& name, Vec2 at) {
    SceneObject* child = SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition({at, 0.0f});
    return child;
  }

  // Takes the group out of its part's placement and back in, as the pool does.
  void Reuse() {
    group->SetActive(false);
    group->SetActive(true);
  }

  // Declared first because members are initialised in order, and the objects below are created in
  // their initialisers.
  Engine engine;
  SceneObject* part = SceneObject::Create("LevelPart");
  SceneObject* group = SceneObject::Create("Snakes");
  MovedObjects* moved = nullptr;
  BoxCollider2D* biteZone = nullptr;
  SceneObject* rock = nullptr;
  BoxCollider2D* rockCollider = nullptr;
};

TEST_F(MovedObjectsTest, OnCreationItKnowsEveryColliderOfItsObjectsChildrenIncluded) {
  EXPECT_EQ(moved->startPosition, Vec2(0.1f, -2.1f));
  ASSERT_EQ(moved->colliders.size(), 2u);
  EXPECT_EQ(moved->colliders[0], biteZone);
  EXPECT_EQ(moved->colliders[1], rockCollider);
}

TEST_F(MovedObjectsTest, ReEnabledAfterABiteItSitsAtItsStartWithItsBiteZoneArmedAgain) {
  engine.Step(kFrame);
  // Part, start position, snake and zone offsets add up to (3.1, 38.9) in world space.
  const Vec2 zoneAt(5.0f + 0.1f - 2.0f, 40.0f - 2.1f + 1.0f);
  ASSERT_EQ(Physics2D::OverlapPoint(zoneAt), biteZone);
  biteZone->SetEnabled(false);  // the snake has bitten
  // A step precedes each overlap query, so physics has run since the last change.
  engine.Step(kFrame);
  ASSERT_EQ(Physics2D::OverlapPoint(zoneAt), nullptr);
  rock->SetActive(false);
  group->transform().SetLocalPosition({7.0f, 9.0f, 0.0f});

  Reuse();
  EXPECT_EQ(group->transform().localPosition(), Vec3(0.1f, -2.1f, 0.0f));
  EXPECT_TRUE(rock->activeSelf());
  EXPECT_TRUE(biteZone->isActiveAndEnabled());
  engine.Step(kFrame);
  EXPECT_EQ(Physics2D::OverlapPoint(zoneAt), biteZone);
}

TEST_F(MovedObjectsTest, OnlyCollidersTaggedEnemyAreEnabledAgain) {
  // The rock carries no tag, so its collider stays as it was left.
  rockCollider->SetEnabled(false);
  Reuse();
  EXPECT_FALSE(rockCollider->enabled());
}

}  // namespace
