/*
 * Builds a Box2D revolute joint for the hinge and keeps its limits and motor in step with the
 * component's fields. CreateJoint fixes the anchors and the zero angle; ApplySettings later sends
 * the limits and motor, and only when a field differs from the last values sent. The fields are in
 * degrees and Box2D works in radians, so values are converted on the way in and out.
 */
#include "engine/physics/hinge_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

void HingeJoint2D::Reflect(TypeBuilder<HingeJoint2D>& t) {
  t.Field("useLimits", &HingeJoint2D::useLimits)
      .Field("limits", &HingeJoint2D::limits)
      .Field("useMotor", &HingeJoint2D::useMotor)
      .Field("motor", &HingeJoint2D::motor);
}

float HingeJoint2D::jointAngle() const {
  // Reads 0 while no joint is built.
  return joint() ? static_cast<const b2RevoluteJoint*>(joint())->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  return joint() ? static_cast<const b2RevoluteJoint*>(joint())->GetJointSpeed() * kRad2Deg : 0.0f;
}

// The connected body is A and this one is B, and Box2D measures B's angle minus A's minus the
// reference. Bodies built at 50 and 20 degrees get a reference of 30, so the hinge starts at 0.
b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Anchors& anchors) {
  b2RevoluteJointDef def;
  def.bodyA = anchors.connected;
  def.bodyB = anchors.own;
  def.localAnchorA =
      anchors.connected->GetLocalPoint(b2Vec2(anchors.connectedWorld.x, anchors.connectedWorld.y));
  def.localAnchorB = anchors.own->GetLocalPoint(b2Vec2(anchors.ownWorld.x, anchors.ownWorld.y));
  // A rebuilt hinge keeps measuring from the same pose, so that its angle carries on.
  def.referenceAngle = anchors.replaced
                           ? static_cast<const b2RevoluteJoint*>(anchors.replaced)->GetReferenceAngle()
                           : anchors.own->GetAngle() - anchors.connected->GetAngle();
  def.collideConnected = enableCollision;
  auto* joint = world.CreateJoint(&def);
  m_appliedUseLimits = !useLimits;  // forces the first ApplySettings to set everything
  return joint;
}

void HingeJoint2D::ApplySettings() {
  // Needs a built joint, as the pointer is used without a null test.
  auto* hinge = static_cast<b2RevoluteJoint*>(joint());
  const bool changed = useLimits != m_appliedUseLimits || limits.min != m_appliedLimits.min ||
                       limits.max != m_appliedLimits.max || useMotor != m_appliedUseMotor ||
                       motor.motorSpeed != m_appliedMotor.motorSpeed ||
                       motor.maxMotorTorque != m_appliedMotor.maxMotorTorque;
  if (!changed) return;
  hinge->EnableLimit(useLimits);
  // Box2D expects lower <= upper, so swapped limits are put in order: min 30 and max -10 become
  // -10 to 30.
  const float lower = std::min(limits.min, limits.max) * kDeg2Rad;
  const float upper = std::max(limits.min, limits.max) * kDeg2Rad;
  hinge->SetLimits(lower, upper);
  hinge->EnableMotor(useMotor);
  hinge->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
  // A negative torque counts as 0, which leaves the motor without force.
  hinge->SetMaxMotorTorque(std::max(0.0f, motor.maxMotorTorque));
  // A sleeping body is not simulated, so it is woken for the new settings to act.
  hinge->GetBodyB()->SetAwake(true);
  m_appliedUseLimits = useLimits;
  m_appliedLimits = limits;
  m_appliedUseMotor = useMotor;
  m_appliedMotor = motor;
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::HingeJoint2D, "HingeJoint2D", engine::Joint2D)
