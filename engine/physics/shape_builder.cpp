/*
 * Measures and compares affine maps: axes of lengths 2 and 3 have a maximum scale of 3, and
 * closeness is judged coordinate by coordinate, limit included.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

float Affine2D::MaxScale() const {
  return std::max(glm::length(xAxis), glm::length(yAxis));
}

bool Affine2D::NearlyEquals(const Affine2D& other, float tolerance) const {
  auto near = [tolerance](Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
  };
  return near(origin, other.origin) && near(xAxis, other.xAxis) && near(yAxis, other.yAxis);
}

}  // namespace engine
