/*
 * Keeps a Box2D joint in place for each listed Joint2D whose bodies allow one. SyncJoint does the
 * work: it picks the two bodies, drops or replaces a joint that was built for other bodies or
 * scales, and creates one where it is lacking. Box2D destroys joints along with their bodies;
 * SayGoodbye then clears m_joint, and the next SyncJoint sees that a new one is needed. A joint
 * without a rigidbody owns a static frame body, which must be destroyed with it.
 */
#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world2d_internal.h"

namespace engine {

using namespace world2d;

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld2D::AddJoint(Joint2D& joint) {
  // Only lists the joint; the Box2D joint is made by the first SyncJoint that finds both bodies
  // usable.
  m_joints.Add(joint);
}

void PhysicsWorld2D::RemoveJoint(Joint2D& joint) {
  if (!joint.m_slot.listed) return;
  if (joint.m_joint) m_world.DestroyJoint(joint.m_joint);
  // Box2D does not call SayGoodbye for a joint destroyed directly, so the pointer is cleared by
  // hand here and in SyncJoint.
  joint.m_joint = nullptr;
  if (joint.m_frameBody) m_world.DestroyBody(joint.m_frameBody);
  joint.m_frameBody = nullptr;
  m_joints.Remove(joint);
}

void PhysicsWorld2D::SayGoodbye(b2Joint* joint) {
  if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) owner->m_joint = nullptr;
}

void PhysicsWorld2D::SyncJoint(Joint2D& joint) {
  Rigidbody2D* ownRb = joint.attachedRigidbody();
  b2Body* own = nullptr;
  if (ownRb && ownRb->m_body) {
    own = ownRb->m_body;
    if (joint.m_frameBody) {
      // A joint still hanging on the frame body goes with it, and SayGoodbye clears m_joint, so a
      // new one is built on the real body below.
      m_world.DestroyBody(joint.m_frameBody);
      joint.m_frameBody = nullptr;
    }
  } else {
    // No body of its own: a static stand-in follows the object.
    Vec2 position;
    float angle = 0.0f;
    ObjectPose(joint.transform(), position, angle);
    if (!joint.m_frameBody) {
      b2BodyDef def;
      // The definition's default type is static, so the frame body stays where it is put.
      def.position = ToB2(position);
      def.angle = angle;
      joint.m_frameBody = m_world.CreateBody(&def);
    } else if (Moved(position, joint.m_framePosition, angle, joint.m_frameAngle)) {
      joint.m_frameBody->SetTransform(ToB2(position), angle);
      WakeBodiesTouching(*joint.m_frameBody);
      if (joint.m_joint) joint.m_joint->GetBodyA()->SetAwake(true);
    } else if (m_stepShift.x != 0.0f || m_stepShift.y != 0.0f) {
      joint.m_frameBody->SetTransform(ToB2(position), angle);  // it stood still as the origin moved
    }
    joint.m_framePosition = position;
    joint.m_frameAngle = angle;
    own = joint.m_frameBody;
  }
  Rigidbody2D* connectedRb = joint.connectedBody.get();
  // Without a connected rigidbody the joint holds to the ground body. One that is set but has no
  // body yet gives null, and the joint waits.
  b2Body* connected = connectedRb ? connectedRb->m_body : m_ground;
  // A joint needs two different bodies, at least one of them dynamic, or it would have nothing to
  // move.
  const bool ready = connected != nullptr && connected != own &&
                     (connected->GetType() == b2_dynamicBody || own->GetType() == b2_dynamicBody);
  // Anchors are local to the objects: a change of scale moves them in the world.
  const Vec2 ownScale(joint.transform().lossyScale());
  const Vec2 connectedScale = connectedRb ? Vec2(connectedRb->transform().lossyScale()) : Vec2(1.0f);
  b2Joint* replaced = nullptr;
  if (joint.m_joint) {
    if (!ready || joint.m_builtOwn != own || joint.m_builtConnected != connected) {
      m_world.DestroyJoint(joint.m_joint);
      joint.m_joint = nullptr;
    } else if (ScaleChanged(ownScale, joint.m_builtOwnScale) ||
               ScaleChanged(connectedScale, joint.m_builtConnectedScale)) {
      // The old joint stays alive while its successor is made, because CreateJoint receives it
      // through the anchors; it is destroyed right after.
      replaced = joint.m_joint;
    }
  }
  if ((!joint.m_joint || replaced) && ready) {
    Joint2D::Anchors anchors;
    anchors.own = own;
    anchors.connected = connected;
    anchors.replaced = replaced;
    const Vec3 ownWorld = joint.transform().TransformPoint(Vec3(joint.anchor, 0.0f));
    anchors.ownWorld = Vec2(ownWorld);
    // A rebuild for scale keeps the connected anchor configured at the first build.
    if (joint.autoConfigureConnectedAnchor && !replaced) {
      anchors.connectedWorld = anchors.ownWorld;
      // With the anchor at (3, 1) in the world and an unturned, unscaled connected object at (1,
      // 1), the stored connected anchor is (2, 0). Without a connected rigidbody it is the world
      // point itself.
      joint.connectedAnchor =
          connectedRb ? Vec2(connectedRb->transform().InverseTransformPoint(ownWorld)) : anchors.ownWorld;
    } else {
      anchors.connectedWorld =
          connectedRb ? Vec2(connectedRb->transform().TransformPoint(Vec3(joint.connectedAnchor, 0.0f)))
                      : joint.connectedAnchor;
    }
    joint.m_joint = joint.CreateJoint(m_world, anchors);
    // SayGoodbye finds the component through this pointer; without it m_joint would dangle once a
    // body is destroyed.
    joint.m_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&joint);
    if (replaced) m_world.DestroyJoint(replaced);
    joint.m_builtOwn = own;
    joint.m_builtConnected = connected;
    joint.m_builtOwnScale = ownScale;
    joint.m_builtConnectedScale = connectedScale;
  }
  // Runs at every sync, for a kept joint as well as a new one.
  if (joint.m_joint) joint.ApplySettings();
}

}  // namespace engine
