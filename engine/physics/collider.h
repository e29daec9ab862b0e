#pragma once
// Collider: the base of the 3D colliders. The 3D world only reports trigger overlaps (no
// contact response): a pair begins and ends when at least one of the two is a trigger and at
// least one has a rigid body on its object or above it.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/physics/oriented_box.h"
#include "engine/physics/swap_registry.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  NIMBORA_COMPONENT(Collider)
 public:
  bool isTrigger = false;

  // The nearest live rigid body on this object or above it; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The collider's volume in the world.
  virtual OrientedBox WorldBox() const = 0;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

 private:
  friend class PhysicsWorld3D;
  RegistrySlot m_slot;
};

}  // namespace engine
