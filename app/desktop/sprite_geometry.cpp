#include "app/desktop/sprite_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/desktop/polygon_triangles.h"

namespace app {
namespace {

using engine::Vec2;

constexpr int kCircleSegments = 40;
// A grown corner moves at most this many widths out, so that sharp points do not turn to spikes.
constexpr float kMiterLimit = 2.5f;

// Shoelace sum, starting with the edge from the last corner to the first. It is positive for
// counter-clockwise corners with y up: the unit square gives 1, and -1 when reversed.
float SignedArea(const std::vector<Vec2>& p) {
  float area = 0.0f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
  return area * 0.5f;
}

// Moves each corner out along the bisector of its two edges' outward normals.
std::vector<Vec2> Grow(const std::vector<Vec2>& corners, float width) {
  const size_t n = corners.size();
  if (n < 3 || width <= 0.0f) return corners;
  const float outward = SignedArea(corners) >= 0.0f ? 1.0f : -1.0f;  // counter-clockwise: right of each edge
  const auto normal = [&](const Vec2& a, const Vec2& b) {
    const Vec2 d = b - a;
    const float length = glm::length(d);
    // Coinciding corners yield a zero normal instead of a division by zero.
    return length > 0.0f ? Vec2(d.y, -d.x) * (outward / length) : Vec2(0.0f);
  };
  std::vector<Vec2> grown(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2& prev = corners[(i + n - 1) % n];
    const Vec2& next = corners[(i + 1) % n];
    const Vec2 n1 = normal(prev, corners[i]), n2 = normal(corners[i], next);
    Vec2 miter = n1 + n2;
    const float length = glm::length(miter);
    if (length < 1e-4f) {
      grown[i] = corners[i] + n1 * width;  // the edge doubles back: push out along one side
      continue;
    }
    miter /= length;
    const float along = glm::dot(miter, n1);
    // Moving both edges out by the width takes width / cos of half the turn: a right angle gives
    // 0.707, so the corner moves 1.414 widths and a square's (1, 0) grown by 0.1 becomes (1.1,
    // -0.1). The limit takes over once the cosine falls below 0.4.
    grown[i] = corners[i] + miter * std::min(width / std::max(along, 1e-4f), width * kMiterLimit);
  }
  return grown;
}

// The colour of each corner: the shape's own, or where the corner stands in its vertical gradient.
// A colour that changes evenly with height stays exact when the triangles between corners blend it.
void AppendColors(const engine::SpriteShape& shape, const std::vector<Vec2>& corners,
                  std::vector<engine::Color>& colors) {
  if (!shape.topColor) {
    colors.insert(colors.end(), corners.size(), shape.color);
    return;
  }
  float lo = corners.front().y, hi = lo;
  for (const Vec2& p : corners) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  const engine::Color& bottom = shape.color;
  const engine::Color& top = *shape.topColor;
  for (const Vec2& p : corners) {
    const float t = hi > lo ? (p.y - lo) / (hi - lo) : 0.0f;
    colors.push_back({bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                      bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t});
  }
}

}  // namespace

std::vector<Vec2> ShapeOutline(const engine::SpriteShape& shape, float grow) {
  switch (shape.kind) {
    case engine::SpriteShape::Kind::Polygon:
      return Grow(shape.points, grow);
    case engine::SpriteShape::Kind::Rectangle: {
      // Growth is added to each half extent, so a 2 by 1 rectangle grown by 0.1 becomes 2.2 by 1.2
      // and keeps its sharp corners.
      const Vec2 h = shape.size * 0.5f + Vec2(grow);
      return {shape.center + Vec2(-h.x, -h.y), shape.center + Vec2(h.x, -h.y), shape.center + Vec2(h.x, h.y),
              shape.center + Vec2(-h.x, h.y)};
    }
    case engine::SpriteShape::Kind::Circle: {
      std::vector<Vec2> points;
      points.reserve(kCircleSegments);
      const float radius = shape.radius + grow;
      for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
        points.push_back(shape.center + radius * Vec2(std::cos(a), std::sin(a)));
      }
      return points;
    }
  }
  return {};
}

SpriteGeometryCache::Entry& SpriteGeometryCache::Find(const std::shared_ptr<engine::Sprite>& sprite) {
  // A missing entry is created here with an empty weak pointer, which counts as expired, so one
  // test covers both new and dead sprites. The sprite must not be null, as its revision is read
  // next.
  Entry& entry = m_entries[sprite.get()];
  if (entry.sprite.expired() || entry.revision != sprite->revision) {
    // Starting from a blank entry also forgets the solid and outline meshes, which would otherwise
    // show the old shapes.
    entry = Entry{};
    entry.sprite = sprite;
    entry.revision = sprite->revision;
    entry.shapes = Build(*sprite, false, 0.0f);
  }
  return entry;
}

const SpriteMesh& SpriteGeometryCache::Shapes(const std::shared_ptr<engine::Sprite>& sprite) {
  return Find(sprite).shapes;
}

const SpriteMesh& SpriteGeometryCache::Solid(const std::shared_ptr<engine::Sprite>& sprite) {
  Entry& entry = Find(sprite);
  if (!entry.hasSolid) {
    entry.solid = Build(*sprite, true, 0.0f);
    entry.hasSolid = true;
  }
  return entry.solid;
}

const SpriteMesh& SpriteGeometryCache::Outline(const std::shared_ptr<engine::Sprite>& sprite, float width) {
  Entry& entry = Find(sprite);
  // Only one width is kept per sprite, compared exactly; asking for two widths in turn rebuilds
  // the mesh each time.
  if (entry.outlineWidth != width) {
    entry.outline = Build(*sprite, true, width);
    entry.outlineWidth = width;
  }
  return entry.outline;
}

void SpriteGeometryCache::DropUnused() {
  std::erase_if(m_entries, [](const auto& item) { return item.second.sprite.expired(); });
}

SpriteMesh SpriteGeometryCache::Build(const engine::Sprite& sprite, bool solidOnly, float grow) {
  SpriteMesh mesh;
  mesh.serial = static_cast<uint64_t>(++m_builds);
  for (const engine::SpriteShape& shape : sprite.shapes) {
    if (solidOnly && shape.color.a < kSolidAlpha) continue;
    const std::vector<Vec2> outline = ShapeOutline(shape, grow);
    const int first = static_cast<int>(mesh.points.size());
    for (const int index : Triangulate(outline)) mesh.indices.push_back(first + index);
    mesh.points.insert(mesh.points.end(), outline.begin(), outline.end());
    if (grow > 0.0f)
      mesh.colors.insert(mesh.colors.end(), outline.size(), engine::Color::White());
    else
      AppendColors(shape, outline, mesh.colors);
  }
  return mesh;
}

}  // namespace app
