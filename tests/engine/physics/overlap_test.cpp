/*
 * Checks which colliders the overlap queries return: those whose real shape meets the query, on
 * the layers of the mask, up to the size of the caller's buffer. Tests place colliders with Make,
 * step the engine where a field or transform has changed since, and then query by box, circle,
 * point or bounds. Results land in the fixture's shared buffer, and Found turns them into sorted
 * names so that the order of hits does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

namespace {

constexpr int kCoin = 8;
constexpr int kObstacle = 9;
// Queries take one bit per layer, not the layer number: layer 8 becomes 1 << 8 = 256.
constexpr int kCoinMask = 1 << kCoin;

class OverlapTest : public ::testing::Test {
 protected:
  // Position and layer are set before the collider is added, so it can be queried there without a
  // step. Changes made through the returned pointer wait for the next step.
  template <class C>
  C* Make(const char* name, Vec2 at, int layer) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0.0f});
    o->SetLayer(layer);
    return o->AddComponent<C>();
  }

  // Pass the count returned by a query that has just filled the buffer, at most 8. Repeats are
  // kept, so a collider reported twice shows up as an extra name.
  std::vector<std::string> Found(int count) const {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(buffer[static_cast<size_t>(i)]->name());
    std::sort(out.begin(), out.end());
    return out;
  }

  Engine engine;
  std::array<Collider2D*, 8> buffer{};
};

using Names = std::vector<std::string>;

struct BoxQuery {
  friend void PrintTo(const BoxQuery& q, std::ostream* os) { *os << q.name; }
  const char* name;
  Vec2 centre;
  Vec2 size;
  float angle;
  int mask;
  Names expected;
};

// OverlapTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class OverlapBoxTest : public OverlapTest, public ::testing::WithParamInterface<BoxQuery> {};

TEST_P(OverlapBoxTest, ReturnsOnlyTrulyOverlappingCollidersOnMaskLayers) {
  Make<BoxCollider2D>("inside", {0.0f, 0.0f}, kCoin);
  // 0.015 beyond the query box: inside the engine's padding and polygon skin, yet apart.
  Make<BoxCollider2D>("justApart", {1.515f, 0.0f}, kCoin);
  // Overlaps the query box but is on another layer, so only the mask can keep it out.
  Make<CircleCollider2D>("obstacle", {0.0f, 0.5f}, kObstacle);
  // Spans x = 1.2 to 1.4: beyond the unturned box, which ends at 1, but within reach of the turned
  // box's corner.
  Make<BoxCollider2D>("farRight", {1.3f, 0.0f}, kCoin)->size = {0.2f, 0.2f};
  Make<CircleCollider2D>("trigger", {-0.9f, -0.9f}, kCoin)->isTrigger = true;
  engine.Step(0.02f);  // field changes reach the world at the next step
  const BoxQuery& q = GetParam();
  const int count = Physics2D::OverlapBoxNonAlloc(q.centre, q.size, q.angle, buffer, q.mask);
  EXPECT_EQ(Found(count), q.expected);
}

// The expected names must be listed alphabetically, because Found sorts what it returns.
INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapBoxTest,
    ::testing::Values(
        BoxQuery{"CoinMask", {0, 0}, {2, 2}, 0.0f, kCoinMask, {"inside", "trigger"}},
        BoxQuery{"AllLayers", {0, 0}, {2, 2}, 0.0f, Physics2D::kAllLayers, {"inside", "obstacle", "trigger"}},
        // Turned by 45 degrees the box reaches x = 1.41.
        BoxQuery{"Turned", {0, 0}, {2, 2}, 45.0f, kCoinMask, {"farRight", "inside", "justApart", "trigger"}},
        BoxQuery{"FullTurnIsUnturned", {0, 0}, {2, 2}, 360.0f, kCoinMask, {"inside", "trigger"}},
        BoxQuery{"NoLayer", {0, 0}, {2, 2}, 0.0f, 0, {}},
        BoxQuery{"Empty", {10, 10}, {2, 2}, 0.0f, Physics2D::kAllLayers, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapTest, ResultsStopAtBufferSizeWithoutRepeats) {
  for (int i = 0; i < 6; ++i) Make<CircleCollider2D>("coin", {0.1f * static_cast<float>(i), 0.0f}, kCoin);
  std::array<Collider2D*, 3> small{};
  EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0, 0}, {4, 4}, 0.0f, small, kCoinMask), 3);
  EXPECT_NE(small[0], small[1]);
  EXPECT_NE(small[1], small[2]);
  EXPECT_NE(small[0], small[2]);
  // An empty buffer is allowed and gives 0, although six coins overlap.
  EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0, 0}, {4, 4}, 0.0f, std::span<Collider2D*>(), kCoinMask), 0);
  // With room for 8 all six are found, so the 3 above came from the buffer's size.
  EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0, 0}, {4, 4}, 0.0f, buffer, kCoinMask), 6);
}

TEST_F(OverlapTest, CircleCountsDistanceNotBoundingBoxes) {
  Make<BoxCollider2D>("gap", {1.51f, 0.0f}, kCoin);                        // 0.01 away from the circle
  Make<BoxCollider2D>("touch", {-1.45f, 0.0f}, kCoin);                     // 0.05 inside it
  // The centres are 1.1 * sqrt(2) = 1.556 apart and the radii add up to 1.5. The bounds of this
  // circle start at (0.6, 0.6), inside the query circle, so a test against bounds would wrongly
  // report it.
  Make<CircleCollider2D>("diagonal", {1.1f, 1.1f}, kCoin)->radius = 0.5f;  // 0.056 apart
  engine.Step(0.02f);
  EXPECT_EQ(Found(Physics2D::OverlapCircleNonAlloc({0, 0}, 1.0f, buffer, kCoinMask)), (Names{"touch"}));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f, kCoinMask)->name(), "touch");
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f, 1 << kObstacle), nullptr);
}

TEST_F(OverlapTest, ConcavePolygonLeavesItsNotchFree) {
  auto* shape = Make<PolygonCollider2D>("ell", {0.0f, 0.0f}, kCoin);
  // An L with arms 1 wide. The point (2, 2) lies in its 3 by 3 bounding box but in neither arm.
  shape->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  engine.Step(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.5f}), shape);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 2.5f}), shape);
  EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 2.0f}), nullptr);
  // Box2D polygons are convex, so an L needs several pieces. The circle sits at the elbow, where
  // pieces can meet, and the collider must still count once.
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.5f, 0.5f}, 0.2f, buffer, kCoinMask), 1);
}

TEST_F(OverlapTest, CollidersFollowMovedAndScaledParentsAtNextStep) {
  SceneObject* container = SceneObject::Create("container");
  auto* box = Make<BoxCollider2D>("part", {0.0f, 0.0f}, kCoin);
  // With false the part keeps its local position of zero, so it sits at the container's origin and
  // follows it.
  box->sceneObject().transform().SetParent(&container->transform(), false);
  container->transform().SetPosition({5.0f, 0.0f, 0.0f});
  container->transform().SetLocalScale({3.0f, 1.0f, 1.0f});
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), box);  // not yet moved
  engine.Step(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
  // The box now spans x = 3.5 to 6.5, while its height stays 1, which leaves y = 0.6 outside.
  EXPECT_EQ(Physics2D::OverlapPoint({6.4f, 0.0f}), box);  // 3 wide around x = 5
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.6f}), nullptr);
  container->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  engine.Step(0.02f);
  // After the quarter turn the long side runs along y from -1.5 to 1.5, and x covers only 4.5 to
  // 5.5.
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 1.4f}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({6.4f, 0.0f}), nullptr);
}

TEST_F(OverlapTest, ABoundsQueryFindsWhatTheBoxMeetsAndWhatOnlyItsBoundsMeet) {
  auto* circle = Make<CircleCollider2D>("coin", {0.0f, 0.0f}, kCoin);  // radius 0.5
  // Near the corner of the circle's bounds: outside the circle, inside its box.
  const Vec2 corner(0.45f, 0.45f), tiny(0.05f, 0.05f);
  // The tiny box's nearest corner is (0.425, 0.425), 0.60 from the centre and so outside the
  // radius of 0.5, yet within the bounds on both axes.
  EXPECT_EQ(Physics2D::OverlapBox(corner, tiny, 0.0f, kCoinMask), nullptr);
  EXPECT_EQ(Physics2D::OverlapBoxBounds(corner, tiny, kCoinMask), circle);
  EXPECT_EQ(Physics2D::OverlapBoxBounds({0.0f, 0.0f}, tiny, kCoinMask), circle);
  EXPECT_EQ(Physics2D::OverlapBoxBounds({3.0f, 0.0f}, tiny, kCoinMask), nullptr);
  EXPECT_EQ(Physics2D::OverlapBoxBounds({0.0f, 0.0f}, tiny, 1 << kObstacle), nullptr);
  // The collider answers the same of itself, and its box is where it stands.
  EXPECT_FALSE(circle->OverlapBox(corner, tiny));
  // This box spans x = 0.475 to 0.525, across the circle's edge.
  EXPECT_TRUE(circle->OverlapBox({0.5f, 0.0f}, tiny));
  Vec2 min, max;
  ASSERT_TRUE(circle->Bounds(min, max));
  EXPECT_NEAR(min.x, -0.5f, 0.02f);
  EXPECT_NEAR(max.y, 0.5f, 0.02f);
  circle->transform().SetPosition({4.0f, 0.0f, 0.0f});
  engine.Step(0.05f);
  ASSERT_TRUE(circle->Bounds(min, max));
  // The bounds follow the object after a step: 4 - 0.5 = 3.5.
  EXPECT_NEAR(min.x, 3.5f, 0.02f);
}

}  // namespace
