/*
 * Keeps a 3D collider listed in the physics world while it is enabled, and finds its body by
 * climbing the parents anew at each call.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world3d.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  for (const SceneObject* o = &sceneObject(); o; o = o->parentObject()) {
    Rigidbody* body = o->GetComponent<Rigidbody>();
    // A disabled body does not end the climb; a live one higher up still counts.
    if (body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() {
  Engine::Get().GetSystem<PhysicsWorld3D>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (auto* world = Engine::Get().FindSystem<PhysicsWorld3D>()) world->RemoveCollider(*this);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Collider, "Collider", engine::Component)
