/*
 * Builds a Box2D distance joint between two anchors and keeps it matched to the component's
 * fields. CreateJoint places the ends and ApplySettings refreshes the joint later; both set
 * lengths and stiffness through SetSpring. The applied values remember what the joint last
 * received, so that a changed field can be noticed.
 */
#include "engine/physics/spring_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {

void SetSpring(b2DistanceJoint& joint, float distance, float frequency, float dampingRatio) {
  joint.SetLength(distance);
  // Opened first because Box2D clamps the minimum to the current maximum: going from a rigid
  // length of 1 to 3, the minimum would otherwise stick at 1.
  joint.SetMaxLength(b2_maxFloat);
  if (frequency > 0.0f) {
    // A spring, not a rod: free to stretch and close in, pulled towards its length.
    joint.SetMinLength(0.0f);
    float stiffness = 0.0f;
    float damping = 0.0f;
    b2LinearStiffness(stiffness, damping, frequency, std::max(0.0f, dampingRatio), joint.GetBodyA(),
                      joint.GetBodyB());
    joint.SetStiffness(stiffness);
    joint.SetDamping(damping);
  } else {
    // Equal limits leave no room to stretch or close in, so no stiffness is needed.
    joint.SetMinLength(distance);
    joint.SetMaxLength(distance);
    joint.SetStiffness(0.0f);
    joint.SetDamping(0.0f);
  }
}

}  // namespace

void SpringJoint2D::Reflect(TypeBuilder<SpringJoint2D>& t) {
  t.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
      .Field("distance", &SpringJoint2D::distance)
      .Field("frequency", &SpringJoint2D::frequency)
      .Field("dampingRatio", &SpringJoint2D::dampingRatio);
}

float SpringJoint2D::currentLength() const {
  return joint() ? static_cast<const b2DistanceJoint*>(joint())->GetCurrentLength() : 0.0f;
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, const Anchors& anchors) {
  const b2Vec2 a(anchors.connectedWorld.x, anchors.connectedWorld.y);
  const b2Vec2 b(anchors.ownWorld.x, anchors.ownWorld.y);
  // Anchors at (0, 0) and (3, 4) overwrite the field with 5.
  if (autoConfigureDistance && !anchors.replaced) distance = b2Distance(a, b);
  b2DistanceJointDef def;
  def.bodyA = anchors.connected;
  def.bodyB = anchors.own;
  def.localAnchorA = anchors.connected->GetLocalPoint(a);
  def.localAnchorB = anchors.own->GetLocalPoint(b);
  def.length = distance;
  def.minLength = 0.0f;
  def.maxLength = b2_maxFloat;
  def.collideConnected = enableCollision;
  auto* joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
  SetSpring(*joint, distance, frequency, dampingRatio);
  // Recorded now so that the next ApplySettings sees no change and does not wake the body.
  m_appliedDistance = distance;
  m_appliedFrequency = frequency;
  m_appliedDampingRatio = dampingRatio;
  return joint;
}

void SpringJoint2D::ApplySettings() {
  // Stiffness follows the bodies' masses, which may change: recomputed every step.
  SetSpring(*static_cast<b2DistanceJoint*>(joint()), distance, frequency, dampingRatio);
  if (distance != m_appliedDistance || frequency != m_appliedFrequency ||
      dampingRatio != m_appliedDampingRatio) {
    // Body B is the component's own. It is woken only on a change, since waking it every step
    // would never let it rest.
    joint()->GetBodyB()->SetAwake(true);
    m_appliedDistance = distance;
    m_appliedFrequency = frequency;
    m_appliedDampingRatio = dampingRatio;
  }
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::SpringJoint2D, "SpringJoint2D", engine::Joint2D)
