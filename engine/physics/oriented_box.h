#pragma once
// A box in 3D space with its own axes, and the separating-axis test between two of them.

#include <glm/mat3x3.hpp>

#include "engine/core/math.h"

namespace engine {

struct OrientedBox {
  Vec3 centre{0.0f};
  glm::mat3 axes{1.0f};  // unit axes as columns
  Vec3 halfExtents{0.5f};
};

// True when the boxes share volume or touch.
bool Overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace engine
