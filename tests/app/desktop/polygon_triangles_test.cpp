// Cutting authored polygons into triangles: concave shapes keep their notches.

#include "app/desktop/polygon_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;

// The shoelace sum: j trails i by one and starts at the last corner, which closes the outline. The
// absolute value makes the result the same for either winding.
float Area(const std::vector<Vec2>& p) {
  float a = 0.0f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::abs(a) * 0.5f;
}

// The triangles cover the polygon exactly once: no overlap, nothing outside its outline.
void ExpectCovers(const std::vector<Vec2>& polygon, const char* what) {
  const std::vector<int> triangles = app::Triangulate(polygon);
  // A simple polygon of n corners is cut into n - 2 triangles, so the six corners of the ell give
  // 4 triangles and 12 indices.
  ASSERT_EQ(triangles.size(), (polygon.size() - 2) * 3) << what;
  float sum = 0.0f;
  for (size_t i = 0; i < triangles.size(); i += 3)
    sum += Area({polygon[triangles[i]], polygon[triangles[i + 1]], polygon[triangles[i + 2]]});
  // Overlaps or a filled notch would make the sum too large. A fan from the arrow's first corner
  // gives 2 + 0.5 = 2.5, while its true area is 1.5.
  EXPECT_NEAR(sum, Area(polygon), 1e-4f) << what;
}

TEST(PolygonTriangles, CoverConvexAndConcaveShapesInEitherWinding) {
  const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // A fan from the first corner of these crosses the notch.
  const std::vector<Vec2> arrow{{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}};
  const std::vector<Vec2> ell{{1, 1}, {0, 1}, {0, 0}, {2, 0}, {2, 3}, {1, 3}};
  // The corner at (1, 0) lies on a straight edge, yet it still counts towards the three triangles
  // expected.
  const std::vector<Vec2> withFlatCorner{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
  for (const auto& [shape, what] : {std::pair{square, "square"}, std::pair{arrow, "arrow"},
                                    std::pair{ell, "ell"}, std::pair{withFlatCorner, "flat corner"}}) {
    ExpectCovers(shape, what);
    std::vector<Vec2> clockwise = shape;
    std::reverse(clockwise.begin(), clockwise.end());
    ExpectCovers(clockwise, what);
  }
}

TEST(PolygonTriangles, FewerThanThreeCornersMakeNothing) {
  EXPECT_TRUE(app::Triangulate({}).empty());
  EXPECT_TRUE(app::Triangulate({{0, 0}, {1, 1}}).empty());
}

TEST(PolygonTriangles, ASelfCrossingOutlineStillGivesValidCorners) {
  // The first and third edges cross at (0.5, 0.5), so no area or count is asked for, just whole
  // triples of existing corners.
  const std::vector<Vec2> bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  const std::vector<int> triangles = app::Triangulate(bowtie);
  EXPECT_EQ(triangles.size() % 3, 0u);
  for (const int i : triangles) EXPECT_TRUE(i >= 0 && i < 4);
}

}  // namespace
