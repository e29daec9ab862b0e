#pragma once
// Shared by the files of PhysicsWorld2D only: tolerances, conversions between the engine's and
// Box2D's types, and the small pose helpers every part of the world uses.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_builder.h"

namespace engine::world2d {

constexpr float kPoseTolerance = 1e-4f;
constexpr float kFrameTolerance = 1e-3f;
constexpr float kScaleTolerance = 1e-4f;  // relative
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 ToVec(const b2Vec2& v) {
  return {v.x, v.y};
}

inline b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

inline float WrapPi(float angle) {
  return std::remainder(angle, 2.0f * b2_pi);
}

// The turn about z of a rotation: the angle of its rotated x axis.
inline float AngleOf(const Quat& rotation) {
  const Vec3 x = rotation * Vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

inline float AngleOf(const Affine2D& pose) {
  return std::atan2(pose.xAxis.y, pose.xAxis.x);
}

inline void ObjectPose(const Transform& transform, Vec2& position, float& angle) {
  const Vec3 p = transform.position();
  position = Vec2(p.x, p.y);
  angle = AngleOf(transform.rotation());
}

inline bool Near(Vec2 a, Vec2 b, float tolerance = kPoseTolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

inline bool Moved(Vec2 a, Vec2 b, float angleA, float angleB) {
  return !Near(a, b) || std::abs(WrapPi(angleA - angleB)) > kPoseTolerance;
}

// True when the pose's x axis points elsewhere than the rotation's. Runs for every static
// collider every step, so it compares sine and cosine, scaled by the axis length, not angles.
inline bool Turned(const Affine2D& pose, const b2Rot& q) {
  const Vec2 x = pose.xAxis;
  const float cosine = q.c * x.x + q.s * x.y;
  const float sine = q.c * x.y - q.s * x.x;
  return !(cosine > 0.0f) || sine * sine > kPoseTolerance * kPoseTolerance * (x.x * x.x + x.y * x.y);
}

inline bool ScaleChanged(Vec2 now, Vec2 built) {
  return std::abs(now.x - built.x) > kScaleTolerance * std::abs(built.x) ||
         std::abs(now.y - built.y) > kScaleTolerance * std::abs(built.y);
}

// The placement of a world pose in the frame of a body.
inline Affine2D FrameIn(const Affine2D& world, const b2Transform& xf) {
  Affine2D frame;
  frame.origin = ToVec(b2MulT(xf.q, ToB2(world.origin) - xf.p));
  frame.xAxis = ToVec(b2MulT(xf.q, ToB2(world.xAxis)));
  frame.yAxis = ToVec(b2MulT(xf.q, ToB2(world.yAxis)));
  return frame;
}

inline Collider2D* ColliderOf(const b2Fixture* fixture) {
  // Box2D 2.4 reads user data through a non-const accessor only.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

inline bool ValidLayer(int layer) {
  return layer >= 0 && layer < PhysicsWorld2D::kLayerCount;
}

inline int Depth(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* p = object.parentObject(); p; p = p->parentObject()) ++depth;
  return depth;
}

// A key of a chain of parents from the first one up, which changes when one of them is
// re-parented. Walking the chain costs what its world matrix costs.
inline uint64_t ChainKeyFrom(const SceneObject* first) {
  uint64_t key = 1469598103934665603ull;
  for (const SceneObject* p = first; p; p = p->parentObject()) {
    key = (key ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
    key ^= key >> 29;
  }
  return key;
}

// The key of the object's chain of parents: it changes when the object or one of its ancestors
// is re-parented.
inline uint64_t ParentChainKey(const SceneObject& object) {
  return ChainKeyFrom(object.parentObject());
}

}  // namespace engine::world2d
