#pragma once
// Splitting a simple polygon into pieces the physics engine accepts (convex, at most 8 points).

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Twice the signed area: positive for counter-clockwise points.
float SignedDoubleArea(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& points);
// Ear clipping of a simple polygon (either winding) into triangles, appended to `triangles` as
// consecutive triples. A polygon that is not simple yields what could be clipped.
void Triangulate(const std::vector<Vec2>& points, std::vector<Vec2>& triangles);

}  // namespace engine
