#pragma once
// Physics2D: the game's entry to the 2D world of the running engine (gravity, the layer
// collision matrix and overlap queries). Angles are degrees; layer masks have bit n for layer n.

#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;

  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);

  // Switches contacts between two layers off (ignore) or on; takes effect at the next step.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static int GetLayerCollisionMask(int layer);

  // Writes the colliders overlapping the box (size is the full size) into results; returns the
  // count, at most results.size().
  static int OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results,
                                int layerMask = kAllLayers);
  static int OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                   int layerMask = kAllLayers);
  // The first collider found, or null.
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, int layerMask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  // The first collider whose bounds (axis-aligned boxes a little larger than its shapes, as the
  // broad phase keeps them) meet the axis-aligned box, or null: a cheaper test than OverlapBox
  // that may find a collider the box misses, never the other way round, for narrowing a search
  // before exact queries.
  static Collider2D* OverlapBoxBounds(Vec2 point, Vec2 size, int layerMask = kAllLayers);
  static int OverlapBoxBoundsNonAlloc(Vec2 point, Vec2 size, std::span<Collider2D*> results,
                                      int layerMask = kAllLayers);
};

}  // namespace engine
