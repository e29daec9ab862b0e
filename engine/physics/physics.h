#pragma once
// Physics: the game's entry to the small 3D world of the running engine.

#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int kAllLayers = -1;

  static Vec3 gravity();
  static void SetGravity(const Vec3& gravity);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Colliders overlapping the box (given by half extents), at most results.size(); returns the count.
  static int OverlapBoxNonAlloc(const Vec3& centre, const Vec3& halfExtents, std::span<Collider*> results,
                                const Quat& orientation = IdentityRotation(), int layerMask = kAllLayers);
};

}  // namespace engine
