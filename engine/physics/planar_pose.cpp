#include "engine/physics/planar_pose.h"

namespace engine {
namespace {

Affine2D FromMatrix(const Mat4& m) {
  Affine2D pose;
  pose.origin = Vec2(m[3].x, m[3].y);
  pose.xAxis = Vec2(m[0].x, m[0].y);
  pose.yAxis = Vec2(m[1].x, m[1].y);
  return pose;
}

}  // namespace

bool PlanarLink::Of(const Transform& transform, PlanarLink& link) {
  const Quat& q = transform.localRotation();
  if (q.x != 0.0f || q.y != 0.0f) return false;
  // The rotation part of the quaternion's matrix, as the full matrix would build it.
  const float c = 1.0f - 2.0f * q.z * q.z;
  const float s = 2.0f * q.w * q.z;
  const Vec3& scale = transform.localScale();
  const Vec3& position = transform.localPosition();
  link.position = Vec2(position.x, position.y);
  link.x = Vec2(c * scale.x, s * scale.x);
  link.y = Vec2(-s * scale.y, c * scale.y);
  return true;
}

Affine2D PlanarWorldPose(const Transform& transform) {
  Affine2D pose;
  // Walks the objects, whose parent links are inline, rather than Transform::parent().
  for (const SceneObject* o = &transform.sceneObject(); o; o = o->parentObject()) {
    PlanarLink link;
    if (!PlanarLink::Of(o->transform(), link)) return FromMatrix(transform.LocalToWorldMatrix());
    link.Apply(pose);
  }
  return pose;
}

}  // namespace engine
