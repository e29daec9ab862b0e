/*
 * Builds the world-space box from the transform's position, rotation and scale.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {

OrientedBox BoxCollider::WorldBox() const {
  const Transform& t = transform();
  OrientedBox box;
  box.centre = t.TransformPoint(center);
  box.axes = glm::mat3_cast(t.rotation());
  // abs keeps mirrored scales from giving negative extents: size 2 scaled by -3 gives 3.
  box.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
  return box;
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::BoxCollider, "BoxCollider", engine::Collider)
