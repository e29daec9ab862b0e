// World placements are kept between questions; every way of moving a transform or one above it,
// and every change of parent, must be seen by the transforms below.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

// The world matrix worked out from the local placements alone, as if nothing were kept.
Mat4 ChainMatrix(const Transform& t) {
  const Mat4 local = t.LocalMatrix();
  return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}

Quat ChainRotation(const Transform& t) {
  return t.parent() ? glm::normalize(ChainRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(TransformPlacement, EveryMoveAboveIsSeenBelow) {
  Engine engine;
  SceneObject* grand = SceneObject::Create("grand");
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child");
  SceneObject* other = SceneObject::Create("other");
  parent->transform().SetParent(&grand->transform(), false);
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  other->transform().SetPosition({-3.0f, 4.0f, 0.0f});

  struct Move {
    const char* name;
    std::function<void()> apply;
  };
  Transform& g = grand->transform();
  Transform& p = parent->transform();
  const std::vector<Move> moves = {
      {"grandparent's local position", [&] { g.SetLocalPosition({2.0f, -1.0f, 0.0f}); }},
      {"parent's world position", [&] { p.SetPosition({5.0f, 5.0f, 0.0f}); }},
      {"grandparent's local rotation", [&] { g.SetLocalRotation(EulerDegrees({0.0f, 0.0f, 30.0f})); }},
      {"parent's world rotation", [&] { p.SetRotation(EulerDegrees({0.0f, 0.0f, -45.0f})); }},
      {"parent's euler angles", [&] { p.SetLocalEulerAngles({0.0f, 0.0f, 90.0f}); }},
      {"grandparent's scale", [&] { g.SetLocalScale({2.0f, 0.5f, 1.0f}); }},
      {"parent turned in place", [&] { p.Rotate({0.0f, 0.0f, 15.0f}); }},
      {"parent translated", [&] { p.Translate({1.0f, 0.0f, 0.0f}, Space::World); }},
      {"parent and rotation together", [&] { p.SetPositionAndRotation({0.5f, 0.5f, 0.0f}, Quat(1, 0, 0, 0)); }},
      {"parent moved under another, keeping the world", [&] { p.SetParent(&other->transform(), true); }},
      {"parent moved under another, keeping the local", [&] { p.SetParent(&g, false); }},
      {"parent made a root", [&] { p.SetParent(nullptr, false); }},
  };
  for (const Move& move : moves) {
    // Ask first, so that a kept placement would be out of date if nothing noticed the move.
    (void)child->transform().position();
    (void)child->transform().rotation();
    move.apply();
    const Mat4 expected = ChainMatrix(child->transform());
    ExpectNear(child->transform().position(), Vec3(expected[3]), move.name);
    ExpectNear(child->transform().TransformPoint({1.0f, 0.0f, 0.0f}), Vec3(expected * Vec4(1, 0, 0, 1)),
               move.name);
    ExpectNear(child->transform().InverseTransformPoint(Vec3(expected * Vec4(0, 1, 0, 1))), {0.0f, 1.0f, 0.0f},
               move.name);
    ExpectNear(child->transform().right(), ChainRotation(child->transform()) * Vec3(1, 0, 0), move.name);
  }
}

TEST(TransformPlacement, ACopyUnderAParentStandsWhereItsParentPutsIt) {
  Engine engine;
  SceneObject* holder = SceneObject::Create("holder");
  SceneObject* original = SceneObject::Create("original");
  original->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  (void)holder->transform().position();
  SceneObject* copy = Instantiate(*original, &holder->transform(), false);
  holder->transform().SetPosition({0.0f, 10.0f, 0.0f});
  ExpectNear(copy->transform().position(), {1.0f, 10.0f, 0.0f}, "copy");
}
