/*
 * Tests two oriented boxes for overlap by looking for an axis on which their projections leave a
 * gap. One gap proves them apart and ends the test early; with none on the candidate axes they
 * overlap.
 */
#include "engine/physics/oriented_box.h"

#include <cmath>

namespace engine {

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
  // Fifteen candidate axes: three of each box and the nine cross products.
  constexpr float kParallel = 1e-6f;
  // r holds b's axes as seen from a. The small amount added in absR covers nearly parallel edges,
  // whose cross product is close to zero and could otherwise show a false gap through rounding.
  glm::mat3 r;
  glm::mat3 absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  const Vec3 d = b.centre - a.centre;
  const Vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
  const Vec3& ea = a.halfExtents;
  const Vec3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Aligned boxes with half extents of 1 and centres 3 apart are separate, since 3 > 1 + 1. The
    // strict comparison lets touching boxes count as overlapping.
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // A box's own edge is perpendicular to the cross product, so only its other two extents add
      // to the reach.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine
