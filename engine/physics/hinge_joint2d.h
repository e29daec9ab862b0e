#pragma once
// A hinge: the two bodies share the anchor point and turn freely about it, within optional
// limits and with an optional motor. Angles are in degrees, measured from the pose at build (a
// rebuild after a change of scale keeps measuring from it).

#include "engine/physics/joint2d.h"

namespace engine {

struct JointAngleLimits2D {
  float min = 0.0f;
  float max = 0.0f;
  static void Reflect(TypeBuilder<JointAngleLimits2D>& t) {
    t.Field("min", &JointAngleLimits2D::min).Field("max", &JointAngleLimits2D::max);
  }
};

struct JointMotor2D {
  float motorSpeed = 0.0f;  // degrees per second
  float maxMotorTorque = 10000.0f;
  static void Reflect(TypeBuilder<JointMotor2D>& t) {
    t.Field("motorSpeed", &JointMotor2D::motorSpeed).Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
  }
};

class HingeJoint2D : public Joint2D {
  NIMBORA_COMPONENT(HingeJoint2D)
 public:
  HingeJoint2D() { autoConfigureConnectedAnchor = true; }

  bool useLimits = false;
  JointAngleLimits2D limits;
  bool useMotor = false;
  JointMotor2D motor;

  // This body's turn relative to the connected one since the joint was built, in degrees, not
  // wrapped (a full turn reads 360).
  float jointAngle() const;
  float jointSpeed() const;  // degrees per second

  static void Reflect(TypeBuilder<HingeJoint2D>& t);

 protected:
  b2Joint* CreateJoint(b2World& world, const Anchors& anchors) override;
  void ApplySettings() override;

 private:
  bool m_appliedUseLimits = false;
  JointAngleLimits2D m_appliedLimits;
  bool m_appliedUseMotor = false;
  JointMotor2D m_appliedMotor;
};

}  // namespace engine
