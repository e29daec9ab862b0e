/*
 * Triangulates by ear clipping: corner indices are put in positive-area order, then convex corners
 * whose triangle holds no other corner are cut off one by one until three remain. Only the index
 * list is reordered, so the output still refers to the caller's corners.
 */
#include "app/desktop/polygon_triangles.h"

#include <algorithm>
#include <numeric>

namespace app {
namespace {

using engine::Vec2;

float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
  float area = 0.0f;
  // j trails i and starts at the last corner, so the closing edge counts too; the square (0,0),
  // (1,0), (1,1), (0,1) sums to 2, an area of 1.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
  return area * 0.5f;
}

bool Inside(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

std::vector<int> Triangulate(const std::vector<Vec2>& polygon) {
  std::vector<int> out;
  if (polygon.size() < 3) return out;
  std::vector<int> left(polygon.size());
  std::iota(left.begin(), left.end(), 0);
  // Ear clipping works on counter-clockwise corners.
  if (SignedArea(polygon) < 0.0f) std::reverse(left.begin(), left.end());

  while (left.size() > 3) {
    const size_t n = left.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      if (Cross(polygon[a], polygon[b], polygon[c]) <= 0.0f) continue;  // a reflex or flat corner
      bool empty = true;
      for (const int k : left) {
        if (k == a || k == b || k == c) continue;
        // Inside counts the border, so a corner repeated at the same position as one of the ear's
        // would otherwise block the cut.
        if (polygon[k] != polygon[a] && polygon[k] != polygon[b] && polygon[k] != polygon[c] &&
            Inside(polygon[k], polygon[a], polygon[b], polygon[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) break;  // no ear left: the polygon crosses itself
  }
  for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
  return out;
}

}  // namespace app
