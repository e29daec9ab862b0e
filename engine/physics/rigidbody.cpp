/*
 * Gathers what callers push into a 3D body: forces build up until the physics step, while impulses
 * change velocity at once. Pose calls go straight to the object's transform, so no second copy is
 * kept here. Enabling hands the body to the 3D world and disabling takes it out again.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world3d.h"

namespace engine {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic);
}

Vec3 Rigidbody::position() const {
  return transform().position();
}
void Rigidbody::SetPosition(const Vec3& position) {
  transform().SetPosition(position);
}
Quat Rigidbody::rotation() const {
  return transform().rotation();
}
void Rigidbody::SetRotation(const Quat& rotation) {
  transform().SetRotation(rotation);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      // The sum is kept as acceleration, so a force of 10 on a mass of 2 adds 5. SafeMass keeps
      // the divisor at 1e-6 or more, even for a zero or negative mass.
      m_force += force / SafeMass();
      break;
    case ForceMode::Acceleration:
      m_force += force;
      break;
    case ForceMode::Impulse:
      m_velocity += force / SafeMass();
      break;
    case ForceMode::VelocityChange:
      m_velocity += force;
      break;
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  // Inertia is taken as the mass: enough for bodies that are turned mostly by their transform.
  switch (mode) {
    case ForceMode::Force:
      m_torque += torque / SafeMass();
      break;
    case ForceMode::Acceleration:
      m_torque += torque;
      break;
    case ForceMode::Impulse:
      m_angularVelocity += torque / SafeMass();
      break;
    case ForceMode::VelocityChange:
      m_angularVelocity += torque;
      break;
  }
}

void Rigidbody::OnEnable() {
  Engine::Get().GetSystem<PhysicsWorld3D>().AddBody(*this);
}

void Rigidbody::OnDisable() {
  // Found rather than demanded: with no world there is nothing to leave.
  if (auto* world = Engine::Get().FindSystem<PhysicsWorld3D>()) world->RemoveBody(*this);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Rigidbody, "Rigidbody", engine::Component)
