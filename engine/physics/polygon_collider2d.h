#pragma once
// A simple polygon given by its points (either winding) around the collider's offset. Concave
// polygons and polygons of more than 8 points are split into triangles; contacts are still
// reported once per pair of colliders.

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  NIMBORA_COMPONENT(PolygonCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  static void Reflect(TypeBuilder<PolygonCollider2D>& t) { t.Field("points", &PolygonCollider2D::points); }

 protected:
  void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const override;
  void HashShape(ShapeHasher& hasher) const override;
};

}  // namespace engine
