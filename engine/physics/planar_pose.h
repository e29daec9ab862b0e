#pragma once
// The world placement of a transform in the xy plane, as the 2D world needs it for every
// collider every step. Chains that only turn about z compose as 2D maps, which costs a fraction
// of the 4x4 world matrix; any other chain falls back to that matrix.

#include "engine/core/scene_object.h"
#include "engine/physics/shape_builder.h"

namespace engine {

// One transform of a chain that turns only about z, as a map of the plane. A pose is composed
// from the transform up to the root, applying one link after the other: the same links applied
// in the same order give the same bits, whoever applies them.
struct PlanarLink {
  Vec2 position{0.0f};
  Vec2 x{1.0f, 0.0f};
  Vec2 y{0.0f, 1.0f};

  // False (and nothing written) for a transform that turns out of the plane.
  static bool Of(const Transform& transform, PlanarLink& link);

  void Apply(Affine2D& pose) const {
    pose.origin = position + pose.origin.x * x + pose.origin.y * y;
    pose.xAxis = pose.xAxis.x * x + pose.xAxis.y * y;
    pose.yAxis = pose.yAxis.x * x + pose.yAxis.y * y;
  }
};

Affine2D PlanarWorldPose(const Transform& transform);

}  // namespace engine
