#pragma once
// A rectangle of the given size centred on the collider's offset.

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  NIMBORA_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1.0f, 1.0f};

  static void Reflect(TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size); }

 protected:
  void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const override;
  void HashShape(ShapeHasher& hasher) const override { hasher.Add(size); }
};

}  // namespace engine
