/*
 * Lists a 2D joint in the physics world while it is enabled and takes it out when disabled. The
 * Box2D joint itself is not made here but through CreateJoint.
 */
#include "engine/physics/joint2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world2d.h"

namespace engine {

void Joint2D::Reflect(TypeBuilder<Joint2D>& t) {
  t.Field("connectedBody", &Joint2D::connectedBody)
      .Field("anchor", &Joint2D::anchor)
      .Field("connectedAnchor", &Joint2D::connectedAnchor)
      .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
      .Field("enableCollision", &Joint2D::enableCollision);
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
  Rigidbody2D* body = GetComponent<Rigidbody2D>();
  // Looks at this object alone, unlike a collider, which also searches its parents; a disabled
  // body counts as none.
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Joint2D::OnEnable() {
  Engine::Get().GetSystem<PhysicsWorld2D>().AddJoint(*this);
}

void Joint2D::OnDisable() {
  if (auto* world = Engine::Get().FindSystem<PhysicsWorld2D>()) world->RemoveJoint(*this);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Joint2D, "Joint2D", engine::Component)
