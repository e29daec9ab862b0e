/*
 * Emits a single circle at the mapped offset from the absolute radius, so -0.5 at scale 2 gives 1.
 */
#include "engine/physics/circle_collider2d.h"

#include <cmath>

namespace engine {

void CircleCollider2D::BuildShapes(const Affine2D& toBody, ShapeSink& sink) const {
  sink.AddCircle(toBody.Apply(offset), std::abs(radius) * toBody.MaxScale());
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::CircleCollider2D, "CircleCollider2D", engine::Collider2D)
