#pragma once
// Rigidbody: a 3D body that moves its object under gravity, forces and torques each physics
// step (no contact response). Position and rotation are its object's.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/physics/swap_registry.h"
#include "engine/reflect/type_registry.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
  NIMBORA_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform

  Vec3 velocity() const { return m_velocity; }
  void SetVelocity(const Vec3& velocity) { m_velocity = velocity; }
  Vec3 angularVelocity() const { return m_angularVelocity; }  // radians per second about each axis
  void SetAngularVelocity(const Vec3& velocity) { m_angularVelocity = velocity; }
  Vec3 position() const;
  void SetPosition(const Vec3& position);
  Quat rotation() const;
  void SetRotation(const Quat& rotation);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld3D;
  float SafeMass() const { return mass > 1e-6f ? mass : 1e-6f; }
  Vec3 m_velocity{0.0f};
  Vec3 m_angularVelocity{0.0f};
  Vec3 m_force{0.0f};  // as acceleration, gathered until the next step
  Vec3 m_torque{0.0f};
  RegistrySlot m_slot;
};

}  // namespace engine
