// Colliders under a moving parent are placed from their parent's chain, worked out once a step,
// while their own placement holds. That must give the very bits of the whole chain, and every
// change below the parent must still be seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "contact_recorder.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/parent_chains.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/planar_pose.h"
#include "engine/physics/rigidbody2d.h"
#include "world_check.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

bool SameBits(const Affine2D& a, const Affine2D& b) {
  const float fa[6] = {a.origin.x, a.origin.y, a.xAxis.x, a.xAxis.y, a.yAxis.x, a.yAxis.y};
  const float fb[6] = {b.origin.x, b.origin.y, b.xAxis.x, b.xAxis.y, b.yAxis.x, b.yAxis.y};
  return std::memcmp(fa, fb, sizeof fa) == 0;
}

std::string Describe(const Affine2D& p) {
  char text[200];
  std::snprintf(text, sizeof text, "(%a, %a) x (%a, %a) y (%a, %a)", p.origin.x, p.origin.y, p.xAxis.x,
                p.xAxis.y, p.yAxis.x, p.yAxis.y);
  return text;
}

// The pose a child gets from its parent's chain, as the 2D world works it out.
Affine2D PlacedFromChain(ParentChains& chains, const Transform& child) {
  const int chain = chains.Acquire(*child.sceneObject().parentObject());
  chains.Refresh();
  Affine2D own;
  PlanarLink link;
  EXPECT_TRUE(PlanarLink::Of(child, link));
  link.Apply(own);
  const Affine2D placed = chains[chain].Place(own);
  chains.Release(chain);
  return placed;
}

TEST(ParentChains, PlaceAChildBitForBitAsItsWholeChain) {
  // Chains of one to four parents with positions far apart in size (where (a + b) + c and
  // a + (b + c) round apart), turns that land on the axes, mirrors and scales.
  std::mt19937 random(7);
  auto pick = [&](std::initializer_list<float> values) {
    return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(random));
  };
  std::uniform_real_distribution<float> anywhere(-1000.0f, 1000.0f);
  std::uniform_real_distribution<float> small(-1.0f, 1.0f);
  std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
  for (int trial = 0; trial < 400; ++trial) {
    Engine engine;
    ParentChains chains;
    const int parents = 1 + trial % 4;
    SceneObject* above = nullptr;
    SceneObject* child = nullptr;
    for (int i = 0; i <= parents; ++i) {
      SceneObject* object = SceneObject::Create("link");
      if (above) object->transform().SetParent(&above->transform(), false);
      const float reach = i == 0 || trial % 3 == 0 ? 1.0f : 0.01f;
      object->transform().SetLocalPosition(
          {anywhere(random) * reach + small(random), anywhere(random) * reach + small(random), 0.0f});
      object->transform().SetLocalEulerAngles(
          {0.0f, 0.0f,
           trial % 2 == 0 ? pick({0.0f, 90.0f, 180.0f, -90.0f, -180.0f, 270.0f}) : angle(random)});
      if (trial % 5 == 0)
        object->transform().SetLocalScale({pick({1.0f, -1.0f, 2.5f, 0.3f}), pick({1.0f, -1.0f, 0.7f}), 1.0f});
      above = object;
      child = object;
    }
    const Affine2D whole = PlanarWorldPose(child->transform());
    const Affine2D placed = PlacedFromChain(chains, child->transform());
    ASSERT_TRUE(SameBits(placed, whole))
        << "trial " << trial << ": " << Describe(placed) << " against " << Describe(whole);
  }
}

TEST(ParentChains, TellWhetherAChildChangedSinceTheRefreshBefore) {
  Engine engine;
  ParentChains chains;
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child");
  SceneObject* grandchild = SceneObject::Create("grandchild");
  child->transform().SetParent(&parent->transform(), false);
  grandchild->transform().SetParent(&child->transform(), false);
  const int chain = chains.Acquire(*parent);
  EXPECT_FALSE(chains[chain].childrenStill) << "a new chain has seen no refresh yet";

  struct Case {
    const char* name;
    std::function<void()> change;
    bool still;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, true},
      {"the parent moved",
       [&] {
         parent->transform().SetPosition({0.0f, 3.0f, 0.0f});
       },
       true},
      {"a grandchild moved",
       [&] {
         grandchild->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
       },
       true},
      {"the child moved",
       [&] {
         child->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
       },
       false},
      {"the child's layer", [&] { child->SetLayer(4); }, false},
      {"a new child", [&] { SceneObject::Create("new")->transform().SetParent(&parent->transform()); },
       false},
  };
  for (const Case& c : cases) {
    chains.Refresh();
    c.change();
    chains.Refresh();
    EXPECT_EQ(chains[chain].childrenStill, c.still) << c.name;
    EXPECT_TRUE(chains[chain].usable) << c.name;
  }
  parent->transform().SetLocalPosition({2.0f, 5.0f, 0.0f});
  chains.Refresh();
  EXPECT_EQ(chains[chain].Place(Affine2D()).origin, Vec2(2.0f, 5.0f)) << "the links follow the parent";
}

TEST(ParentChains, AreNotUsedOutOfThePlaneOrWithoutTheirParent) {
  Engine engine;
  ParentChains chains;
  SceneObject* tilted = SceneObject::Create("tilted");
  SceneObject* middle = SceneObject::Create("middle");
  middle->transform().SetParent(&tilted->transform(), false);
  const int chain = chains.Acquire(*middle);
  chains.Refresh();
  EXPECT_TRUE(chains[chain].usable);
  tilted->transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
  chains.Refresh();
  EXPECT_FALSE(chains[chain].usable) << "turned out of the plane above";
  tilted->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  chains.Refresh();
  EXPECT_TRUE(chains[chain].usable);
  engine.DestroyImmediate(*tilted);
  chains.Refresh();
  EXPECT_FALSE(chains[chain].usable) << "its parent is gone";
}

// Two trolleys rise every step, one of them turned and mirrored, each carrying static triggers
// and boxes; a still probe body stands in a tall trigger of the first one. A script changes what
// stands below the trolleys while they rise.
class RisingTrolleys : public ::testing::Test {
 protected:
  static constexpr int kChildren = 6;
  static constexpr float kRise = 0.25f;

  RisingTrolleys() {
    trolleyB->transform().SetPosition({20.0f, -3.0f, 0.0f});
    trolleyB->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    trolleyB->transform().SetLocalScale({-1.0f, 1.5f, 1.0f});
    group->transform().SetPosition({-5.0f, 3.0f, 0.0f});
    group->transform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    for (SceneObject* trolley : {trolleyA, trolleyB}) {
      for (int i = 0; i < kChildren; ++i) {
        SceneObject* part = SceneObject::Create(trolley->name() + " part " + std::to_string(i));
        part->SetLayer(8);
        part->transform().SetParent(&trolley->transform(), false);
        part->transform().SetLocalPosition({-3.0f + static_cast<float>(i), static_cast<float>(i % 3), 0.0f});
        if (i % 2 == 0) {
          auto* circle = part->AddComponent<CircleCollider2D>();
          circle->isTrigger = true;
          circle->radius = 0.4f;
        } else {
          part->AddComponent<BoxCollider2D>()->size = {0.8f, 0.3f};
        }
        parts.push_back(part);
      }
    }
    tall->SetLayer(8);
    tall->transform().SetParent(&trolleyA->transform(), false);
    tall->transform().SetLocalPosition({6.0f, 0.0f, 0.0f});
    auto* zone = tall->AddComponent<BoxCollider2D>();
    zone->isTrigger = true;
    zone->size = {1.0f, 200.0f};
    parts.push_back(tall);
    probe->SetLayer(11);
    probe->transform().SetPosition({6.0f, 0.0f, 0.0f});
    probe->AddComponent<CircleCollider2D>()->radius = 0.2f;
    probe->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
    recorder = probe->AddComponent<ContactRecorder>();
  }

  // Rises the trolleys, runs the script and steps; after every step each collider must stand
  // where its object is.
  void Run(int steps, const std::function<void(int)>& script) {
    for (int step = 0; step < steps; ++step) {
      for (SceneObject* trolley : {trolleyA, trolleyB})
        trolley->transform().SetPosition(trolley->transform().position() + Vec3(0.0f, kRise, 0.0f));
      script(step);
      engine.Step(kStep);
      for (SceneObject* part : parts) {
        if (!part->activeInHierarchy()) continue;
        const Vec2 expected = PlanarWorldPose(part->transform()).origin;
        Vec2 min, max;
        ASSERT_TRUE(part->GetComponent<Collider2D>()->Bounds(min, max)) << part->name();
        const Vec2 centre = 0.5f * (min + max);
        EXPECT_NEAR(centre.x, expected.x, 1e-3f) << part->name() << " after step " << step;
        EXPECT_NEAR(centre.y, expected.y, 1e-3f) << part->name() << " after step " << step;
      }
      ExpectValidWorld();
    }
  }

  SceneObject* Part(int trolley, int i) const { return parts[static_cast<size_t>(trolley * kChildren + i)]; }

  Engine engine;
  SceneObject* trolleyA = SceneObject::Create("A");
  SceneObject* trolleyB = SceneObject::Create("B");
  SceneObject* group = SceneObject::Create("group");
  SceneObject* tall = SceneObject::Create("tall");
  SceneObject* probe = SceneObject::Create("probe");
  ContactRecorder* recorder = nullptr;
  std::vector<SceneObject*> parts;
};

TEST_F(RisingTrolleys, EveryChangeBelowAMovingParentIsSeen) {
  Run(24, [&](int step) {
    switch (step) {
      case 3:  // one child moves on its trolley while the others stand still on it
        Part(0, 2)->transform().SetLocalPosition({0.5f, 2.5f, 0.0f});
        break;
      case 5:
        Part(1, 1)->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        break;
      case 7:  // moves to the other trolley
        Part(0, 3)->transform().SetParent(&trolleyB->transform(), true);
        break;
      case 9:  // a trolley goes under a turned group, its children with it
        trolleyA->transform().SetParent(&group->transform(), false);
        break;
      case 11:
        Part(1, 3)->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        break;
      case 13:
        Part(0, 4)->SetActive(false);
        break;
      case 15:
        Part(0, 4)->SetActive(true);
        Part(0, 4)->transform().SetLocalPosition({-1.0f, -1.0f, 0.0f});
        break;
      case 17: {
        SceneObject* gone = Part(1, 5);
        parts.erase(std::find(parts.begin(), parts.end(), gone));
        engine.DestroyImmediate(*gone);
        break;
      }
      default:
        // From here on one child of each trolley moves every step, as a flying obstacle does.
        if (step > 17) {
          Part(0, 0)->transform().SetLocalPosition({-3.0f + 0.1f * static_cast<float>(step), 0.0f, 0.0f});
          Part(1, 0)->transform().Rotate({0.0f, 0.0f, 5.0f});
        }
    }
  });
}

TEST_F(RisingTrolleys, ALayerChangedBelowAMovingParentTakesEffect) {
  Physics2D::IgnoreLayerCollision(9, 11);
  Run(4, [](int) {});
  ASSERT_EQ(recorder->Take(), Events{"TriggerEnter tall"});
  Run(4, [&](int step) {
    if (step == 0) tall->SetLayer(9);
  });
  EXPECT_EQ(recorder->Take(), Events{"TriggerExit tall"});
}

}  // namespace
