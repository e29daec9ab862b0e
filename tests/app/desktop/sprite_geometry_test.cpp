// The window's triangles of vector sprites: built once, kept while the sprite stays as it was,
// and the grown silhouette of the outline look.

#include "app/desktop/sprite_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using app::SpriteGeometryCache;
using app::SpriteMesh;
using engine::SpriteShape;
using engine::Vec2;

SpriteShape Rectangle(Vec2 center, Vec2 size, engine::Color color = engine::Color::White()) {
  SpriteShape s;
  s.kind = SpriteShape::Kind::Rectangle;
  s.center = center;
  s.size = size;
  s.color = color;
  return s;
}

SpriteShape Polygon(std::vector<Vec2> points, engine::Color color = engine::Color::White()) {
  SpriteShape s;
  s.kind = SpriteShape::Kind::Polygon;
  s.points = std::move(points);
  s.color = color;
  return s;
}

SpriteShape Circle(Vec2 center, float radius) {
  SpriteShape s;
  s.kind = SpriteShape::Kind::Circle;
  s.center = center;
  s.radius = radius;
  return s;
}

std::shared_ptr<engine::Sprite> MakeSprite(std::vector<SpriteShape> shapes) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->shapes = std::move(shapes);
  return sprite;
}

float TriangleArea(const SpriteMesh& mesh) {
  float sum = 0.0f;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.points[mesh.indices[i]], b = mesh.points[mesh.indices[i + 1]],
               c = mesh.points[mesh.indices[i + 2]];
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return sum;
}

// Whether a point lies inside one of the mesh's triangles.
bool Covers(const SpriteMesh& mesh, Vec2 p) {
  const auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.points[mesh.indices[i]], b = mesh.points[mesh.indices[i + 1]],
               c = mesh.points[mesh.indices[i + 2]];
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

}  // namespace

TEST(SpriteGeometry, ASpriteIsCutIntoTrianglesOnceAndAgainOnlyWhenItChanges) {
  SpriteGeometryCache cache;
  auto sprite = MakeSprite({Rectangle({0, 0}, {2, 1}, {1, 0, 0, 1}), Circle({0, 2}, 0.5f)});
  const SpriteMesh& first = cache.Shapes(sprite);
  const int64_t built = cache.builds();
  EXPECT_GT(built, 0);
  // Drawn again and again, as every frame does: nothing is built.
  for (int frame = 0; frame < 3; ++frame) cache.Shapes(sprite);
  EXPECT_EQ(cache.builds(), built);
  EXPECT_EQ(&cache.Shapes(sprite), &first);

  // Shapes edited in place, the revision moved on: the triangles follow the new shapes, under a new
  // serial, so that nothing drawn from the old ones is taken for them.
  const uint64_t serialBefore = first.serial;
  sprite->shapes[0] = Rectangle({0, 0}, {4, 1});
  ++sprite->revision;
  EXPECT_NE(cache.Shapes(sprite).serial, serialBefore);
  EXPECT_NEAR(TriangleArea(cache.Shapes(sprite)), 4.0f + TriangleArea([&] {
                                                    SpriteGeometryCache fresh;
                                                    return fresh.Shapes(MakeSprite({Circle({0, 2}, 0.5f)}));
                                                  }()),
              1e-3f);
  EXPECT_GT(cache.builds(), built);

  // Another sprite is another entry; a sprite that is gone is forgotten.
  auto other = MakeSprite({Rectangle({0, 0}, {1, 1})});
  cache.Shapes(other);
  EXPECT_EQ(cache.size(), 2u);
  other.reset();
  cache.DropUnused();
  EXPECT_EQ(cache.size(), 1u);
}

TEST(SpriteGeometry, ANewSpriteAtTheAddressOfOneThatWentIsBuiltAfresh) {
  SpriteGeometryCache cache;
  // A sprite dies and the next one may well be given the same memory: the weak link tells them apart.
  auto sprite = MakeSprite({Rectangle({0, 0}, {1, 1})});
  const engine::Sprite* address = sprite.get();
  const uint64_t goneSerial = cache.Shapes(sprite).serial;
  sprite.reset();
  auto next = std::make_shared<engine::Sprite>();
  for (int tries = 0; tries < 64 && next.get() != address; ++tries) next = std::make_shared<engine::Sprite>();
  next->shapes = {Rectangle({0, 0}, {3, 3})};
  EXPECT_NEAR(TriangleArea(cache.Shapes(next)), 9.0f, 1e-4f);
  EXPECT_NE(cache.Shapes(next).serial, goneSerial);
}

TEST(SpriteGeometry, MeshesKeepEachShapesColourAndDrawingOrder) {
  SpriteGeometryCache cache;
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // A notched polygon: its notch stays empty.
  const std::vector<Vec2> notched{{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}};
  auto sprite = MakeSprite({Polygon(notched, red), Rectangle({3, 0}, {1, 1}, blue)});
  const SpriteMesh& mesh = cache.Shapes(sprite);
  ASSERT_EQ(mesh.points.size(), 9u);
  ASSERT_EQ(mesh.colors.size(), mesh.points.size());
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(mesh.colors[i].r, 1.0f) << i;
  for (size_t i = 5; i < 9; ++i) EXPECT_EQ(mesh.colors[i].b, 1.0f) << i;
  // The polygon's triangles come first (drawn under the rectangle's), then the rectangle's two.
  ASSERT_EQ(mesh.indices.size(), (3u + 2u) * 3u);
  for (size_t i = 0; i < 9; ++i) EXPECT_LT(mesh.indices[i], 5) << i;
  for (size_t i = 9; i < mesh.indices.size(); ++i) EXPECT_GE(mesh.indices[i], 5) << i;
  EXPECT_FALSE(Covers(mesh, {0, 0.6f}));
  EXPECT_TRUE(Covers(mesh, {0, -0.5f}));
}

TEST(SpriteGeometry, AShapeWithATopColourShadesFromBottomToTopAndItsOutlineStaysWhite) {
  SpriteGeometryCache cache;
  const engine::Color dark{0.2f, 0.0f, 0.4f, 1.0f}, light{1.0f, 0.8f, 0.4f, 0.5f};
  SpriteShape rect = Rectangle({0, 1}, {2, 2}, dark);  // y from 0 to 2
  rect.topColor = light;
  // A polygon whose middle corner stands a quarter of the way up.
  SpriteShape kite = Polygon({{5, 0}, {6, 1}, {5, 4}, {4, 1}}, dark);
  kite.topColor = light;
  auto sprite = MakeSprite({rect, kite});
  const SpriteMesh& mesh = cache.Shapes(sprite);
  ASSERT_EQ(mesh.colors.size(), 8u);
  for (size_t i = 0; i < mesh.points.size(); ++i) {
    const bool inKite = i >= 4;
    const float t = mesh.points[i].y / (inKite ? 4.0f : 2.0f);
    EXPECT_NEAR(mesh.colors[i].r, dark.r + (light.r - dark.r) * t, 1e-5f) << i;
    EXPECT_NEAR(mesh.colors[i].g, dark.g + (light.g - dark.g) * t, 1e-5f) << i;
    EXPECT_NEAR(mesh.colors[i].b, 0.4f, 1e-5f) << i;
    EXPECT_NEAR(mesh.colors[i].a, 1.0f - 0.5f * t, 1e-5f) << i;
  }
  EXPECT_NEAR(mesh.colors[5].r, 0.4f, 1e-5f) << "a quarter of the way from 0.2 to 1";
  for (const engine::Color& c : cache.Outline(sprite, 0.3f).colors) EXPECT_EQ(c, engine::Color::White());
}

TEST(SpriteGeometry, TheOutlineLookGrowsTheSolidShapesAndLeavesFaintOnesOut) {
  SpriteGeometryCache cache;
  const std::vector<Vec2> notched{{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}};
  const engine::Color glow{1, 1, 0, 0.3f};
  auto sprite = MakeSprite(
      {Rectangle({0, 0}, {2, 2}), Circle({5, 0}, 1.0f), Polygon(notched), Rectangle({0, 0}, {8, 8}, glow)});
  const float width = 0.25f;
  const SpriteMesh& outline = cache.Outline(sprite, width);
  // The rectangle grows by the width on every side; the circle by the width in radius.
  EXPECT_TRUE(Covers(outline, {1.2f, 1.2f}));
  EXPECT_FALSE(Covers(outline, {1.3f, 0.0f}));
  EXPECT_TRUE(Covers(outline, {6.2f, 0.0f}));
  EXPECT_FALSE(Covers(outline, {6.3f, 0.0f}));
  // The glow is faint: it takes no part in the outline or the flat fill.
  EXPECT_FALSE(Covers(outline, {3.5f, 3.5f}));
  EXPECT_FALSE(Covers(cache.Solid(sprite), {3.5f, 3.5f}));
  EXPECT_TRUE(Covers(cache.Shapes(sprite), {3.5f, 3.5f}));

  // Asked again with the same width, nothing is built; with another, the outline is rebuilt.
  const int64_t built = cache.builds();
  cache.Outline(sprite, width);
  EXPECT_EQ(cache.builds(), built);
  EXPECT_TRUE(Covers(cache.Outline(sprite, 0.5f), {1.45f, 0.0f}));
}

TEST(SpriteGeometry, GrownCornersMoveOutWhicheverWayAPolygonWindsAndStopShortOfSpikes) {
  const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Vec2> clockwise(square.rbegin(), square.rend());
  for (const auto& corners : {square, clockwise}) {
    const std::vector<Vec2> grown = app::ShapeOutline(Polygon(corners), 0.1f);
    ASSERT_EQ(grown.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      const Vec2 out = corners[i] + (corners[i] - Vec2(0.5f)) * 0.2f;  // a square's corner moves 0.1 each way
      EXPECT_NEAR(grown[i].x, out.x, 1e-5f) << i;
      EXPECT_NEAR(grown[i].y, out.y, 1e-5f) << i;
    }
  }
  // A needle-sharp point would shoot far out along its bisector: the miter stops it.
  const std::vector<Vec2> needle{{0, 0}, {10, 0.2f}, {0, 0.4f}};
  const std::vector<Vec2> grown = app::ShapeOutline(Polygon(needle), 0.1f);
  EXPECT_LE(glm::length(grown[1] - needle[1]), 0.1f * 2.5f + 1e-5f);
  EXPECT_GT(grown[1].x, needle[1].x);
}
