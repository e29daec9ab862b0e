/*
 * Passes calls on to the Box2D body while there is one. Without it, velocities are kept in
 * members, the pose is read from the object's transform, and forces are dropped rather than saved
 * up. Angles are degrees for callers but radians inside. Move requests are only recorded here,
 * each with a flag.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world2d.h"

namespace engine {

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  t.Field("bodyType", &Rigidbody2D::bodyType)
      .Field("simulated", &Rigidbody2D::simulated)
      .Field("mass", &Rigidbody2D::mass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("drag", &Rigidbody2D::drag)
      .Field("angularDrag", &Rigidbody2D::angularDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

void Rigidbody2D::OnEnable() {
  Engine::Get().GetSystem<PhysicsWorld2D>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto* world = Engine::Get().FindSystem<PhysicsWorld2D>()) world->RemoveBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!m_body) return m_velocity;
  const b2Vec2 v = m_body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  m_velocity = velocity;
  if (m_body) m_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
  // Both sources are in radians, so one conversion serves either.
  return (m_body ? m_body->GetAngularVelocity() : m_angularVelocity) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  m_angularVelocity = degreesPerSecond * kDeg2Rad;
  if (m_body) m_body->SetAngularVelocity(m_angularVelocity);
}

Vec2 Rigidbody2D::position() const {
  if (!m_body) return Vec2(transform().position());
  const b2Vec2 p = m_body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (m_body) return m_body->GetAngle() * kRad2Deg;
  // Without a body, the angle is the direction of the turned x axis in the xy plane: an axis that
  // lands on (0, 1, 0) gives atan2(1, 0), 90 degrees.
  const Vec3 x = transform().rotation() * Vec3(1, 0, 0);
  return std::atan2(x.y, x.x) * kRad2Deg;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse) {
    // The last argument wakes a sleeping body, which would otherwise ignore the push.
    m_body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  } else {
    m_body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse) {
    // A push whose line misses the centre of mass also changes the spin.
    m_body->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
  } else {
    m_body->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse) {
    m_body->ApplyAngularImpulse(torque, true);
  } else {
    m_body->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::MovePosition(Vec2 position) {
  // The flag is needed because any position, (0, 0) included, is a valid target. A later call
  // replaces an earlier request.
  m_hasMovePosition = true;
  m_movePosition = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  m_hasMoveRotation = true;
  m_moveAngle = degrees * kDeg2Rad;
}

bool Rigidbody2D::IsAwake() const {
  // Without a body the answer is false.
  return m_body && m_body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (m_body) m_body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (m_body) m_body->SetAwake(false);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Rigidbody2D, "Rigidbody2D", engine::Component)
