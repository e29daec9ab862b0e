#pragma once
// The world placement of a transform in the xy plane, as the 2D world needs it for every
// collider every step. Chains that only turn about z compose as 2D maps, which costs a fraction
// of the 4x4 world matrix; any other chain falls back to that matrix.

#include "engine/core/scene_object.h"
#include "engine/physics/shape_builder.h"

namespace engine {

Affine2D PlanarWorldPose(const Transform& transform);

}  // namespace engine
