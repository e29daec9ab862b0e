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
  for (const SceneObject* o = &transform.sceneObject(); o; o = o->parentObject())
    if (!CarryThroughLocal(o->transform(), pose)) return FromMatrix(transform.LocalToWorldMatrix());
  return pose;
}

}  // namespace engine
