/*
 * Tests polygons for convexity and cuts them into triangles by ear clipping. Triangulate first
 * turns the ring counterclockwise, then repeatedly cuts off a corner that holds no other point,
 * until three points are left. Triangles are appended to the output as three points each, and what
 * it already held stays.
 */
#include "engine/physics/polygon_triangulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle: positive if o, a, b turn left.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a counterclockwise triangle; a point on an edge counts as inside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

// Positive for counterclockwise rings; a unit square gives 2.
float SignedDoubleArea(const std::vector<Vec2>& points) {
  float area = 0.0f;
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

bool IsConvex(const std::vector<Vec2>& points) {
  const size_t n = points.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
    // Straight or repeated corners have no turn and are skipped; if all are like that, the result
    // is false.
    if (std::abs(c) < 1e-9f) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

void Triangulate(const std::vector<Vec2>& points, std::vector<Vec2>& triangles) {
  std::vector<Vec2> ring = points;
  if (SignedDoubleArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  // Ends the loop when no corner qualifies any more, as with a ring that crosses itself; 5 points
  // allow 33 tries.
  size_t guard = ring.size() * ring.size() + 8;
  size_t i = 0;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t n = ring.size();
    const Vec2 a = ring[(i + n - 1) % n];
    const Vec2 b = ring[i % n];
    const Vec2 c = ring[(i + 1) % n];
    bool ear = Cross(a, b, c) > 1e-9f;
    for (size_t k = 0; ear && k < n; ++k) {
      const Vec2 p = ring[k];
      // Compared by value, so a repeated copy of a corner does not block the ear.
      if (p == a || p == b || p == c) continue;
      if (InsideTriangle(p, a, b, c)) ear = false;
    }
    if (ear) {
      triangles.insert(triangles.end(), {a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
      i = 0;
    } else {
      i = (i + 1) % n;
    }
  }
  // A last triangle without area is dropped, and nothing is added if the guard ran out with more
  // than three points left.
  if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 1e-9f)
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
}

}  // namespace engine
