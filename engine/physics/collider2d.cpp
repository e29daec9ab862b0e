/*
 * Connects 2D colliders to the physics world: enabling lists the collider there and disabling
 * takes it out. The point, box and bounds queries hold no geometry of their own and pass the
 * question to the world.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/engine.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world2d.h"

namespace engine {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness);
}

void Collider2D::OnEnable() {
  Engine::Get().GetSystem<PhysicsWorld2D>().AddCollider(*this);
}

void Collider2D::OnDisable() {
  // The world may already be gone when a collider is disabled, hence the lookup that can give
  // null.
  if (auto* world = Engine::Get().FindSystem<PhysicsWorld2D>()) world->RemoveCollider(*this);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  const auto* world = Engine::Get().FindSystem<PhysicsWorld2D>();
  return world && world->OverlapPoint(*this, point);
}

bool Collider2D::OverlapBox(Vec2 centre, Vec2 size) const {
  const auto* world = Engine::Get().FindSystem<PhysicsWorld2D>();
  return world && world->OverlapBox(*this, centre, size);
}

bool Collider2D::Bounds(Vec2& min, Vec2& max) const {
  const auto* world = Engine::Get().FindSystem<PhysicsWorld2D>();
  // Without a world this is false, and min and max keep the caller's values.
  return world && world->Bounds(*this, min, max);
}

SceneObject& Collision2D::sceneObject() const {
  // Gives the other side's object, not the receiver's; collider must be set first.
  return collider->sceneObject();
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Collider2D, "Collider2D", engine::Component)
