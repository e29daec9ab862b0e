/*
 * Checks what Instantiate copies and where it puts the copy, then how Transform handles
 * reparenting, lookup and angle conversion. Linker carries a number and several kinds of
 * reference, so one copy shows which references move to the new hierarchy and which stay. Parents
 * are offset or turned so that world and local values differ, which exposes a mix-up between the
 * two.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"

using namespace engine;

namespace {

class Linker : public Component {
  NIMBORA_COMPONENT(Linker)
 public:
  int count = 0;
  Ref<SceneObject> inner;
  Ref<SceneObject> outer;
  Ref<Linker> sibling;
  std::vector<Ref<SceneObject>> list;
  // A new field belongs here as well as in the class; the copy test expects each of the five
  // listed to come across.
  static void Reflect(TypeBuilder<Linker>& t) {
    t.Field("count", &Linker::count)
        .Field("inner", &Linker::inner)
        .Field("outer", &Linker::outer)
        .Field("sibling", &Linker::sibling)
        .Field("list", &Linker::list);
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Linker, "test.Linker", engine::Component)

TEST(Instantiate, InnerReferencesPointIntoTheCopyOuterOnesAreKept) {
  Engine engine;
  SceneObject* outside = SceneObject::Create("Outside");
  // A template root keeps itself and whatever hangs below it inactive, while a copy made from it
  // comes out active.
  SceneObject* root = engine.CreateTemplateRoot("Template");
  SceneObject* child = SceneObject::Create("Child");
  child->transform().SetParent(&root->transform(), false);
  child->transform().SetLocalPosition({1, 2, 0});
  auto* rootLinker = root->AddComponent<Linker>();
  auto* childLinker = child->AddComponent<Linker>();
  rootLinker->count = 7;
  rootLinker->inner = child;
  rootLinker->outer = outside;
  rootLinker->sibling = childLinker;
  // Mixes the three cases in one list: a child, an unrelated object and the root itself. The copy
  // must read {copyChild, outside, copy}, so the root counts as inside and the order is kept.
  rootLinker->list = {child, outside, root};
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy());

  SceneObject* copy = Instantiate(*root);
  ASSERT_NE(copy, root);
  EXPECT_TRUE(copy->activeInHierarchy());
  auto* copyLinker = copy->GetComponent<Linker>();
  ASSERT_NE(copyLinker, nullptr);
  SceneObject* copyChild = &copy->transform().GetChild(0)->sceneObject();
  EXPECT_EQ(copyLinker->count, 7);
  EXPECT_EQ(copyLinker->inner.get(), copyChild);
  EXPECT_EQ(copyLinker->outer.get(), outside);
  EXPECT_EQ(copyLinker->sibling.get(), copyChild->GetComponent<Linker>());
  EXPECT_EQ(copyLinker->list, (std::vector<Ref<SceneObject>>{copyChild, outside, copy}));
  EXPECT_EQ(copyChild->transform().localPosition(), Vec3(1, 2, 0));
  // The template is untouched.
  EXPECT_EQ(rootLinker->inner.get(), child);
}

TEST(Instantiate, PlacesCopyAtPositionAndUnderParent) {
  Engine engine;
  SceneObject* parent = SceneObject::Create("Parent");
  parent->transform().SetPosition({10, 0, 0});
  SceneObject* original = SceneObject::Create("Thing");
  original->transform().SetPosition({1, 1, 0});

  // The position is a world position even with a parent given: world x 3 under a parent at x 10
  // becomes local x 3 - 10 = -7.
  SceneObject* placed = Instantiate(*original, Vec3(3, 4, 0), EulerDegrees(0, 0, 90), &parent->transform());
  EXPECT_EQ(placed->parentObject(), parent);
  EXPECT_NEAR(placed->transform().position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(placed->transform().localPosition().x, -7.0f, 1e-5f);
  EXPECT_NEAR(placed->transform().eulerAngles().z, 90.0f, 1e-3f);

  // With false the original's local values are kept. The original has no parent, so its local x is
  // 1, and under the parent that lands at world x 10 + 1 = 11.
  SceneObject* local = Instantiate(*original, &parent->transform(), false);
  EXPECT_NEAR(local->transform().localPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(local->transform().position().x, 11.0f, 1e-5f);
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
  Engine engine;
  SceneObject* a = SceneObject::Create("A");
  a->transform().SetPosition({5, 0, 0});
  a->transform().SetEulerAngles({0, 0, 90});
  SceneObject* b = SceneObject::Create("B");
  b->transform().SetPosition({5, 1, 0});

  b->transform().SetParent(&a->transform(), true);
  EXPECT_NEAR(b->transform().position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(b->transform().localPosition().x, 1.0f, 1e-5f);  // rotated frame: up is local +x

  // Dropping the parent without keeping the world place turns local (1, 0, 0) into the world
  // position.
  b->transform().SetParent(nullptr, false);
  EXPECT_NEAR(b->transform().position().x, 1.0f, 1e-5f);

  b->transform().SetParent(&a->transform(), false);  // local (1, 0, 0) under A: world (5, 1, 0)
  // Clears any local turn left from the earlier reparenting, so that b's own axes match A's and
  // the Space::Self move below goes along world +y.
  b->transform().SetLocalRotation(IdentityRotation());
  b->transform().Translate({1, 0, 0}, Space::World);
  EXPECT_NEAR(b->transform().position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(b->transform().position().y, 1.0f, 1e-4f);
  b->transform().Translate({1, 0, 0}, Space::Self);  // own x follows A's turn: world +y
  EXPECT_NEAR(b->transform().position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(b->transform().position().y, 2.0f, 1e-4f);

  EXPECT_EQ(a->transform().Find("B"), &b->transform());
  EXPECT_EQ(SceneObject::Find("A/B"), b);
  b->SetTag("Player");
  EXPECT_EQ(SceneObject::FindWithTag("Player"), b);
}

TEST(Transform, EulerDegreesRoundTrip) {
  for (Vec3 e : {Vec3(0, 0, 0), Vec3(0, 0, 45), Vec3(30, 60, 90), Vec3(10, 350, 200), Vec3(0, 180, 0)}) {
    const Quat q = EulerDegrees(e);
    const Quat back = EulerDegrees(ToEulerDegrees(q));
    // A quaternion and its negative describe the same turn, hence the absolute value. Comparing
    // the angles themselves would be too strict, since different triples can mean one rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
  // Negative angles come back wrapped: -90 + 360 = 270.
  EXPECT_NEAR(ToEulerDegrees(EulerDegrees(0, 0, -90)).z, 270.0f, 1e-3f);
}
