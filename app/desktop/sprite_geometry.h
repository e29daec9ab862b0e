#pragma once
// The triangles of vector sprites, built once per sprite and kept until the sprite changes (its
// revision moves on) or goes, so that drawing a frame only transforms corners it already has.
// Besides the sprite as authored, a sprite can be asked for its silhouette grown by a width,
// which the outline look draws under a flat fill.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace app {

// Corners in the sprite's own units (pivot at 0), each with its shape's colour, and three corner
// indices per triangle, shapes in drawing order.
struct SpriteMesh {
  std::vector<engine::Vec2> points;
  std::vector<engine::Color> colors;
  std::vector<int> indices;
  // Which of its cache's builds made this mesh: no other mesh of that cache has the same one, so a
  // picture drawn from the mesh can be known again by it.
  uint64_t serial = 0;

  bool empty() const { return indices.empty(); }
};

// The corners of one shape, in order around it, grown outward by `grow` (0 for the shape as is).
std::vector<engine::Vec2> ShapeOutline(const engine::SpriteShape& shape, float grow = 0.0f);

class SpriteGeometryCache {
 public:
  // Shapes fainter than this (glows, shadows) are left out of the outline look.
  static constexpr float kSolidAlpha = 0.5f;

  // Every shape of the sprite, in its own colours.
  const SpriteMesh& Shapes(const std::shared_ptr<engine::Sprite>& sprite);
  // The solid shapes only, for a flat fill.
  const SpriteMesh& Solid(const std::shared_ptr<engine::Sprite>& sprite);
  // The solid shapes grown by `width` (sprite units), in white.
  const SpriteMesh& Outline(const std::shared_ptr<engine::Sprite>& sprite, float width);

  // Forgets the sprites that no longer exist.
  void DropUnused();
  size_t size() const { return m_entries.size(); }
  // Meshes built since the cache was made: a frame drawn from the cache adds none.
  int64_t builds() const { return m_builds; }

 private:
  struct Entry {
    std::weak_ptr<const engine::Sprite> sprite;  // expired: the address may belong to another sprite
    uint64_t revision = 0;
    SpriteMesh shapes, solid, outline;  // the last two built when first asked for
    bool hasSolid = false;
    float outlineWidth = -1.0f;  // outline built for this width; below 0 none yet
  };
  Entry& Find(const std::shared_ptr<engine::Sprite>& sprite);
  SpriteMesh Build(const engine::Sprite& sprite, bool solidOnly, float grow);

  std::unordered_map<const engine::Sprite*, Entry> m_entries;
  int64_t m_builds = 0;
};

}  // namespace app
