/*
 * Tests a pool that lends out copies of one template: Get hands out a spare or makes a new copy,
 * Free takes it back, and Destroy drops the spares. Spares form a stack, so a test can tell by
 * pointer which object the next Get must return. The fixture supplies the template and a parent at
 * (10, 20, 0), whose offset makes world and local positions differ.
 */
#include "game/frame/pooler.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

class PoolerTest : public ::testing::Test {
 protected:
  PoolerTest() {
    // The template is not among the root objects of the active scene, which is why
    // InitialCopiesWaitInactive counts four roots and not five.
    original = engine.CreateTemplateRoot("Coin");
    parent = SceneObject::Create("Container");
    parent->transform().SetPosition({10, 20, 0});
  }

  Engine engine;
  SceneObject* original;
  SceneObject* parent;
};

TEST_F(PoolerTest, InitialCopiesWaitInactive) {
  Pooler pooler(original, 3);
  EXPECT_EQ(pooler.FreeCount(), 3u);
  const std::vector<SceneObject*> roots = engine.activeScene()->GetRootObjects();
  ASSERT_EQ(roots.size(), 4u);  // the container and three copies
  // Index 0 is the container, which the fixture made before the copies.
  for (size_t i = 1; i < roots.size(); ++i) {
    EXPECT_EQ(roots[i]->name(), "Coin");
    EXPECT_FALSE(roots[i]->activeSelf());
  }
}

TEST_F(PoolerTest, EmptyPoolerMakesANewActiveCopy) {
  Pooler pooler(original, 0);
  SceneObject* copy = pooler.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->name(), "Coin");
  EXPECT_TRUE(copy->activeInHierarchy());
  // The first copy is still out, so the second Get has to make another object.
  EXPECT_NE(pooler.Get(), copy);
}

TEST_F(PoolerTest, LastFreedComesBackFirst) {
  Pooler pooler(original, 0);
  SceneObject* a = pooler.Get();
  SceneObject* b = pooler.Get();
  // Freed in the order a, b, the stack has b on top.
  pooler.Free(a);
  pooler.Free(b);
  EXPECT_EQ(pooler.Get(), b);
  EXPECT_EQ(pooler.Get(), a);
}

TEST_F(PoolerTest, GetAtPositionUnderParentKeepsTheRotation) {
  Pooler pooler(original, 0);
  // The copy is turned by 30 degrees and freed, so the next Get reuses it with that turn still on
  // it. The overload without a rotation must not reset it.
  SceneObject* copy = pooler.Get({1, 2, 0}, EulerDegrees(0, 0, 30));
  pooler.Free(copy);

  EXPECT_EQ(pooler.Get({5, 6, 0}, &parent->transform()), copy);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  ExpectNear(copy->transform().position(), {5, 6, 0});
  ExpectNear(copy->transform().eulerAngles(), {0, 0, 30});
}

TEST_F(PoolerTest, GetWithRotationUnderParentPlacesInWorld) {
  Pooler pooler(original, 1);
  SceneObject* copy = pooler.Get({5, 6, 0}, EulerDegrees(0, 0, 90), &parent->transform());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  ExpectNear(copy->transform().position(), {5, 6, 0});
  // World (5, 6, 0) less the parent's (10, 20, 0) gives local (-5, -14, 0).
  ExpectNear(copy->transform().localPosition(), {-5, -14, 0});
  ExpectNear(copy->transform().eulerAngles(), {0, 0, 90});
}

TEST_F(PoolerTest, GetUnderParentStartsFromTheOrigin) {
  struct Case {
    bool worldPositionStays;
    Vec3 world;
  };
  // The copy is freed at (3, 3, 0), but that place must not carry over. If the world position
  // stays, the copy is at the world origin; if not, its local position is zero and it lands on the
  // parent at (10, 20, 0).
  for (const Case& c : {Case{true, {0, 0, 0}}, Case{false, {10, 20, 0}}}) {
    Pooler pooler(original, 0);
    SceneObject* copy = pooler.Get({3, 3, 0}, IdentityRotation());
    pooler.Free(copy);
    EXPECT_EQ(pooler.Get(&parent->transform(), c.worldPositionStays), copy);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    ExpectNear(copy->transform().position(), c.world);
  }
}

TEST_F(PoolerTest, FreeDetachesAndDeactivatesAnObjectActiveUnderAnInactiveParent) {
  Pooler pooler(original, 0);
  SceneObject* copy = pooler.Get({4, 4, 0}, &parent->transform());
  // This leaves the copy's own flag on but makes it inactive in the hierarchy. Free has to go by
  // the own flag, or the copy would be active again as soon as it is detached.
  parent->SetActive(false);
  ASSERT_TRUE(copy->activeSelf());
  ASSERT_FALSE(copy->activeInHierarchy());

  pooler.Free(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), nullptr);
  // Detaching keeps the world position although the parent's offset no longer applies.
  ExpectNear(copy->transform().position(), {4, 4, 0});
  EXPECT_EQ(pooler.FreeCount(), 1u);
}

TEST_F(PoolerTest, FreeOfAnInactiveObjectOnlyDetachesAndPushes) {
  Pooler pooler(original, 0);
  SceneObject* copy = pooler.Get({4, 4, 0}, &parent->transform());
  copy->SetActive(false);
  pooler.Free(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_EQ(pooler.Get(), copy);
}

TEST_F(PoolerTest, FreeNotDeactivateAndFreeExt) {
  Pooler pooler(original, 0);
  SceneObject* kept = pooler.Get({1, 1, 0}, &parent->transform());
  // The copy only joins the spares: it stays active and under its parent while it is already up
  // for reuse.
  pooler.FreeNotDeactivate(kept);
  EXPECT_TRUE(kept->activeInHierarchy());
  EXPECT_EQ(kept->transform().parent(), &parent->transform());
  EXPECT_EQ(pooler.FreeCount(), 1u);

  // Get has to accept a spare that is still active and parented, and place it anew.
  SceneObject* other = pooler.Get({2, 2, 0}, &parent->transform());
  EXPECT_EQ(other, kept);
  EXPECT_TRUE(pooler.FreeExt(other));
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(other->transform().parent(), nullptr);
  ExpectNear(other->transform().position(), {2, 2, 0});
}

TEST_F(PoolerTest, DestroyRemovesOnlySpareCopies) {
  Pooler pooler(original, 2);
  SceneObject* out = pooler.Get();
  // The second copy is taken only to hold a Ref to it, which turns false once the object is
  // destroyed.
  Ref<SceneObject> spare = pooler.Get();
  pooler.Free(spare.get());

  pooler.Destroy();
  EXPECT_EQ(pooler.FreeCount(), 0u);
  EXPECT_TRUE(spare);  // destruction waits for the end of the frame
  engine.Step(0.02f);
  EXPECT_FALSE(spare);
  ASSERT_FALSE(out->IsDestroyed());

  // A copy that was out during Destroy is untouched by it, and the pooler still takes it back and
  // lends it again.
  pooler.Free(out);
  EXPECT_EQ(pooler.FreeCount(), 1u);
  EXPECT_EQ(pooler.Get(), out);
}

TEST_F(PoolerTest, DestroyForEditorRemovesSpareCopiesAtOnce) {
  Pooler pooler(original, 0);
  Ref<SceneObject> spare = pooler.Get();
  pooler.Free(spare.get());
  pooler.DestroyForEditor();
  // No frame is stepped here: unlike after Destroy, the spare is gone when the call returns.
  EXPECT_FALSE(spare);
  EXPECT_EQ(pooler.FreeCount(), 0u);
}

TEST_F(PoolerTest, SpareCopyDestroyedElsewhereIsNotHandedOut) {
  Pooler pooler(original, 0);
  SceneObject* first = pooler.Get();
  pooler.Free(first);
  Destroy(first);  // e.g. its scene is closing

  // No frame has passed since the object was destroyed, so the pooler has to notice the dead spare
  // by itself and make a new copy.
  SceneObject* next = pooler.Get();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_TRUE(next->activeInHierarchy());
}

// Two poolers holding the same spares would hand one object out twice.
static_assert(!std::is_copy_constructible_v<Pooler> && !std::is_copy_assignable_v<Pooler>);

TEST_F(PoolerTest, MovingHandsTheSparesOverAndLeavesTheSourceEmpty) {
  Pooler source(original, 1);
  // Taking and freeing the one copy made in advance yields its pointer, by which the test follows
  // it through both moves.
  SceneObject* spare = source.Get();
  source.Free(spare);

  Pooler moved(std::move(source));
  EXPECT_EQ(moved.FreeCount(), 1u);
  EXPECT_EQ(source.FreeCount(), 0u);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  {
    LogCapture log;
    EXPECT_EQ(source.Get(), nullptr);  // no template is left to copy
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The template of this pool no longer exists"));
  }
  EXPECT_EQ(moved.Get(), spare);
  EXPECT_NE(moved.Get(), spare);  // the one spare is out: a new copy

  Pooler assigned(original, 0);
  assigned = std::move(moved);
  // The copy was lent by moved, whose spares and template now belong to assigned. Freeing it here
  // adds it to assigned alone, so moved stays empty.
  assigned.Free(spare);
  EXPECT_EQ(moved.FreeCount(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(assigned.Get(), spare);
}
