#pragma once
// An axis-aligned rectangle in screen pixels (or in an element's own units), from the lower left.

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct ScreenRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Lower and left edges belong to the rectangle, upper and right ones do not, so neighbours
  // never both claim a point.
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  // Where two rectangles overlap; of no size (at the nearer corner) when they do not.
  static ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    const Vec2 min = glm::max(a.min, b.min);
    return {min, glm::max(min, glm::min(a.max, b.max))};
  }
  static ScreenRect FromCorners(const Vec2& a, const Vec2& b) { return {glm::min(a, b), glm::max(a, b)}; }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
