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

Affine2D PlanarWorldPose(const Transform& transform) {
  Affine2D pose;
  // Walks the objects, whose parent links are inline, rather than Transform::parent().
  for (const SceneObject* o = &transform.sceneObject(); o; o = o->parentObject()) {
    const Transform* t = &o->transform();
    const Quat& q = t->localRotation();
    if (q.x != 0.0f || q.y != 0.0f) return FromMatrix(transform.LocalToWorldMatrix());
    // The rotation part of the quaternion's matrix, as the full matrix would build it.
    const float c = 1.0f - 2.0f * q.z * q.z;
    const float s = 2.0f * q.w * q.z;
    const Vec3& scale = t->localScale();
    const Vec3& position = t->localPosition();
    const Vec2 x(c * scale.x, s * scale.x);
    const Vec2 y(-s * scale.y, c * scale.y);
    pose.origin = Vec2(position.x, position.y) + pose.origin.x * x + pose.origin.y * y;
    pose.xAxis = pose.xAxis.x * x + pose.xAxis.y * y;
    pose.yAxis = pose.yAxis.x * x + pose.yAxis.y * y;
  }
  return pose;
}

}  // namespace engine
