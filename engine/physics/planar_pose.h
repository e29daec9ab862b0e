#pragma once
// The world placement of a transform in the xy plane, as the 2D world needs it for every
// collider every step. Chains that only turn about z compose as 2D maps, which costs a fraction
// of the 4x4 world matrix; any other chain falls back to that matrix.

#include "engine/core/scene_object.h"
#include "engine/physics/shape_builder.h"

namespace engine {

Affine2D PlanarWorldPose(const Transform& transform);

// One step up the chain: the pose below (identity for the transform's own) carried through the
// transform's local placement, with exactly the products PlanarWorldPose uses. False, and pose
// untouched, when the transform turns out of the plane.
inline bool CarryThroughLocal(const Transform& t, Affine2D& pose) {
  const Quat& q = t.localRotation();
  if (q.x != 0.0f || q.y != 0.0f) return false;
  // The rotation part of the quaternion's matrix, as the full matrix would build it.
  const float c = 1.0f - 2.0f * q.z * q.z;
  const float s = 2.0f * q.w * q.z;
  const Vec3& scale = t.localScale();
  const Vec3& position = t.localPosition();
  const Vec2 x(c * scale.x, s * scale.x);
  const Vec2 y(-s * scale.y, c * scale.y);
  pose.origin = Vec2(position.x, position.y) + pose.origin.x * x + pose.origin.y * y;
  pose.xAxis = pose.xAxis.x * x + pose.xAxis.y * y;
  pose.yAxis = pose.yAxis.x * x + pose.yAxis.y * y;
  return true;
}

}  // namespace engine
