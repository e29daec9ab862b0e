// The change counts of a transform tell a system that keeps what it derived from a placement
// when to work it out again: every way of changing an object's own placement, parent or layer
// must count, in the object and in its parent, and nothing that leaves them as they were may.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

class TransformChangeCountTest : public ::testing::Test {
 protected:
  TransformChangeCountTest() {
    parent->transform().SetParent(&grand->transform(), false);
    child->transform().SetParent(&parent->transform(), false);
    below->transform().SetParent(&child->transform(), false);
  }

  struct Counts {
    uint32_t own, parentsChildren, grandsChildren, belowOwn, otherChildren;
    bool operator==(const Counts&) const = default;
  };
  Counts Read() const {
    return {child->transform().changeCount(), parent->transform().childChangeCount(),
            grand->transform().childChangeCount(), below->transform().changeCount(),
            other->transform().childChangeCount()};
  }

  Engine engine;
  SceneObject* grand = SceneObject::Create("grand");
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child");
  SceneObject* below = SceneObject::Create("below");
  SceneObject* other = SceneObject::Create("other");
};

TEST_F(TransformChangeCountTest, EveryOwnChangeCountsInTheObjectAndItsParentOnly) {
  struct Change {
    const char* name;
    std::function<void(Transform&)> apply;
  };
  const std::vector<Change> changes = {
      {"local position",
       [](Transform& t) {
         t.SetLocalPosition({1.0f, 2.0f, 0.0f});
       }},
      {"world position",
       [](Transform& t) {
         t.SetPosition({-3.0f, 1.0f, 0.0f});
       }},
      {"local rotation",
       [](Transform& t) {
         t.SetLocalRotation(EulerDegrees({0.0f, 0.0f, 30.0f}));
       }},
      {"world rotation",
       [](Transform& t) {
         t.SetRotation(EulerDegrees({0.0f, 0.0f, -60.0f}));
       }},
      {"euler angles",
       [](Transform& t) {
         t.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
       }},
      {"local scale",
       [](Transform& t) {
         t.SetLocalScale({2.0f, -1.0f, 1.0f});
       }},
      {"translated",
       [](Transform& t) {
         t.Translate({0.5f, 0.0f, 0.0f}, Space::World);
       }},
      {"turned",
       [](Transform& t) {
         t.Rotate({0.0f, 0.0f, 15.0f});
       }},
      {"layer", [](Transform& t) { t.sceneObject().SetLayer(t.sceneObject().layer() + 1); }},
  };
  for (const Change& change : changes) {
    const Counts before = Read();
    change.apply(child->transform());
    const Counts after = Read();
    EXPECT_NE(after.own, before.own) << change.name;
    EXPECT_NE(after.parentsChildren, before.parentsChildren) << change.name;
    EXPECT_EQ(after.grandsChildren, before.grandsChildren) << change.name;
    EXPECT_EQ(after.belowOwn, before.belowOwn) << change.name << ": a move above is not a change below";
  }
}

TEST_F(TransformChangeCountTest, ANewParentCountsInTheOldParentAndTheNewOne) {
  for (const bool worldPositionStays : {true, false}) {
    Transform& from = *child->transform().parent();
    Transform& to = &from == &parent->transform() ? other->transform() : parent->transform();
    const uint32_t fromBefore = from.childChangeCount();
    const uint32_t toBefore = to.childChangeCount();
    const uint32_t own = child->transform().changeCount();
    child->transform().SetParent(&to, worldPositionStays);
    EXPECT_NE(from.childChangeCount(), fromBefore) << worldPositionStays;
    EXPECT_NE(to.childChangeCount(), toBefore) << worldPositionStays;
    EXPECT_NE(child->transform().changeCount(), own) << worldPositionStays;
  }
}

TEST_F(TransformChangeCountTest, WhatChangesNothingCountsNothing) {
  child->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  const Counts before = Read();
  child->SetLayer(child->layer());
  child->transform().SetParent(&parent->transform());  // its parent already
  (void)child->transform().position();                 // asking refreshes kept placements
  (void)below->transform().rotation();
  EXPECT_EQ(Read(), before);
  parent->transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
  grand->transform().Rotate({0.0f, 0.0f, 45.0f});
  const Counts afterAncestorsMoved = Read();
  EXPECT_EQ(afterAncestorsMoved.own, before.own);
  EXPECT_EQ(afterAncestorsMoved.parentsChildren, before.parentsChildren);
  EXPECT_EQ(afterAncestorsMoved.belowOwn, before.belowOwn);
}

}  // namespace
