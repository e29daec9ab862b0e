#pragma once
// Cuts a simple polygon (convex or not, either winding) into triangles, so authored shapes with
// notches draw as drawn rather than as their fan from the first corner.

#include <vector>

#include "engine/core/math.h"

namespace app {

// Corner indices, three per triangle. A polygon that crosses itself is cut as far as it goes,
// then the rest is fanned.
std::vector<int> Triangulate(const std::vector<engine::Vec2>& polygon);

}  // namespace app
