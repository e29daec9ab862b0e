// Sizing the physics worlds' registries for the most components the content can enable at once,
// apart from the worlds' steps.

#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world3d.h"

namespace engine {

void PhysicsWorld2D::Reserve(size_t bodies, size_t colliders) {
  m_bodies.reserve(bodies);
  m_colliders.reserve(colliders);
  m_writeOrder.reserve(bodies);
  // A step lists each static collider to place at most once.
  m_toPlace.reserve(colliders);
}

void PhysicsWorld3D::Reserve(size_t bodies, size_t colliders) {
  m_bodies.reserve(bodies);
  m_colliders.reserve(colliders);
  m_boxes.reserve(colliders);
  m_hasBody.reserve(colliders);
}

}  // namespace engine
