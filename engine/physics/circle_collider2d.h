#pragma once
// A circle of the given radius around the collider's offset; the larger of the object's two
// scales scales the radius.

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  NIMBORA_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;

  static void Reflect(TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius); }

 protected:
  void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const override;
  void HashShape(ShapeHasher& hasher) const override { hasher.Add(radius); }
};

}  // namespace engine
