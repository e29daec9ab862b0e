#pragma once
// A spring between the two anchors: it pulls them towards `distance` apart with the given
// frequency and damping ratio, and lets them stretch, close in and swing. A frequency of 0
// makes it rigid.

#include "engine/physics/joint2d.h"

namespace engine {

class SpringJoint2D : public Joint2D {
  NIMBORA_COMPONENT(SpringJoint2D)
 public:
  // distance = the anchors' distance when the joint is built for its bodies (kept when a change of
  // scale rebuilds it).
  bool autoConfigureDistance = true;
  float distance = 1.0f;
  float frequency = 1.0f;  // Hz
  float dampingRatio = 0.0f;

  // The spring's current length.
  float currentLength() const;

  static void Reflect(TypeBuilder<SpringJoint2D>& t);

 protected:
  b2Joint* CreateJoint(b2World& world, const Anchors& anchors) override;
  void ApplySettings() override;

 private:
  float m_appliedDistance = -1.0f;
  float m_appliedFrequency = -1.0f;
  float m_appliedDampingRatio = -1.0f;
};

}  // namespace engine
