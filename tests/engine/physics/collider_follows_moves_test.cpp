// The 2D world follows only the transforms that moved since its last step; every way of moving a
// static collider's transform or one above it, and every change of parent, must still reach the
// collider's shape at the next step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "world_check.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

struct Move {
  const char* name;
  std::function<void()> apply;
};

// A static box of size 1 on "child", under "part", under "trolley"; "other" is elsewhere.
class ColliderFollowsMovesTest : public ::testing::Test {
 protected:
  ColliderFollowsMovesTest() {
    part->transform().SetParent(&trolley->transform(), false);
    child->transform().SetParent(&part->transform(), false);
    child->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    other->transform().SetPosition({-3.0f, 4.0f, 0.0f});
    box = child->AddComponent<BoxCollider2D>();
    engine.Step(kStep);
  }

  // The shape stands where the child's transform says: points just inside its corners are in
  // it, points just beyond its sides are not.
  void ExpectShapeOnTransform(const std::string& what) {
    const Transform& t = child->transform();
    for (const Vec2 inside :
         {Vec2(0.45f, 0.45f), Vec2(-0.45f, 0.45f), Vec2(0.45f, -0.45f), Vec2(-0.45f, -0.45f)})
      EXPECT_TRUE(box->OverlapPoint(Vec2(t.TransformPoint({inside.x, inside.y, 0.0f}))))
          << what << ": inside " << inside.x << "," << inside.y;
    for (const Vec2 beyond : {Vec2(0.6f, 0.0f), Vec2(-0.6f, 0.0f), Vec2(0.0f, 0.6f), Vec2(0.0f, -0.6f)})
      EXPECT_FALSE(box->OverlapPoint(Vec2(t.TransformPoint({beyond.x, beyond.y, 0.0f}))))
          << what << ": beyond " << beyond.x << "," << beyond.y;
  }

  Engine engine;
  SceneObject* trolley = SceneObject::Create("trolley");
  SceneObject* part = SceneObject::Create("part");
  SceneObject* child = SceneObject::Create("child");
  SceneObject* other = SceneObject::Create("other");
  BoxCollider2D* box = nullptr;
};

TEST_F(ColliderFollowsMovesTest, EveryMoveOnTheChainReachesTheShape) {
  Transform& t = trolley->transform();
  Transform& p = part->transform();
  Transform& c = child->transform();
  const std::vector<Move> moves = {
      {"trolley's local position",
       [&] {
         t.SetLocalPosition({0.0f, 3.0f, 0.0f});
       }},
      {"trolley risen again", [&] { t.SetPosition(t.position() + Vec3(0.0f, 0.3f, 0.0f)); }},
      {"part's world position",
       [&] {
         p.SetPosition({5.0f, 5.0f, 0.0f});
       }},
      {"child's own local position",
       [&] {
         c.SetLocalPosition({-1.0f, 0.5f, 0.0f});
       }},
      {"trolley's rotation",
       [&] {
         t.SetLocalRotation(EulerDegrees({0.0f, 0.0f, 30.0f}));
       }},
      {"part turned in place",
       [&] {
         p.Rotate({0.0f, 0.0f, 15.0f});
       }},
      {"child's euler angles",
       [&] {
         c.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
       }},
      {"part's scale",
       [&] {
         p.SetLocalScale({2.0f, 0.5f, 1.0f});
       }},
      {"trolley and then child, nothing asked between",
       [&] {
         t.SetLocalPosition({1.0f, -2.0f, 0.0f});
         c.SetLocalPosition({0.5f, 0.5f, 0.0f});
       }},
      {"part and then trolley, nothing asked between",
       [&] {
         p.SetLocalPosition({0.0f, 1.0f, 0.0f});
         t.SetLocalPosition({-4.0f, 0.0f, 0.0f});
       }},
      {"part moved under another, keeping the world", [&] { p.SetParent(&other->transform(), true); }},
      {"other moved, now above the part",
       [&] {
         other->transform().SetPosition({2.0f, -6.0f, 0.0f});
       }},
      {"part back under the trolley, keeping the local", [&] { p.SetParent(&t, false); }},
      {"child made a root", [&] { c.SetParent(nullptr, false); }},
      {"child under the trolley, keeping the world", [&] { c.SetParent(&t, true); }},
      {"trolley moved with the child just under it",
       [&] {
         t.SetLocalPosition({3.0f, 3.0f, 0.0f});
       }},
  };
  for (const Move& move : moves) {
    move.apply();
    engine.Step(kStep);
    ExpectShapeOnTransform(move.name);
  }
  ExpectValidWorld();
}

TEST_F(ColliderFollowsMovesTest, MoreMovesThanTheListHoldsStillReachTheShape) {
  std::vector<SceneObject*> crowd;
  for (int i = 0; i < 1500; ++i) crowd.push_back(SceneObject::Create("crowd"));
  for (int round = 0; round < 2; ++round) {
    for (SceneObject* o : crowd) o->transform().SetLocalPosition({0.0f, static_cast<float>(round), 0.0f});
    trolley->transform().SetLocalPosition({static_cast<float>(round) + 1.0f, 0.0f, 0.0f});
    engine.Step(kStep);
    ExpectShapeOnTransform("round " + std::to_string(round));
  }
}

}  // namespace
