/*
 * Hands the rectangle to the sink as a four-cornered polygon in body space.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::BuildShapes(const Affine2D& toBody, ShapeSink& sink) const {
  // abs keeps the corners running counterclockwise, before toBody, even if one side of size is
  // negative.
  const Vec2 h(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f);
  const Vec2 corners[4] = {toBody.Apply(offset + Vec2(-h.x, -h.y)), toBody.Apply(offset + Vec2(h.x, -h.y)),
                           toBody.Apply(offset + Vec2(h.x, h.y)), toBody.Apply(offset + Vec2(-h.x, h.y))};
  sink.AddPolygon(corners, 4);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::BoxCollider2D, "BoxCollider2D", engine::Collider2D)
