// Sizing a collider's list of fixtures before its first build, apart from the build itself.

#include "engine/physics/collider2d.h"

namespace engine {
namespace {

// Counts what a collider emits; the build may drop a degenerate shape, never add one.
class ShapeCounter final : public ShapeSink {
 public:
  void AddPolygon(const Vec2*, int) override { ++count; }
  void AddCircle(Vec2, float) override { ++count; }
  size_t count = 0;
};

}  // namespace

void Collider2D::ReserveShapes() {
  ShapeCounter counter;
  BuildShapes(Affine2D{}, counter);
  m_fixtures.reserve(counter.count);
}

}  // namespace engine
