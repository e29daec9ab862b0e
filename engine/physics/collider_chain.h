#pragma once
// ColliderChain: what the 2D world keeps of a collider's place in the hierarchy between steps,
// in one dense array beside its list of colliders: the chain of transforms from the collider's
// own up to the root, and the planar pose composed up to each of them. A step asks only the
// transforms that moved locally (Transform::movedLocally) and composes again from the lowest of
// those up, so a level part carried by a rising trolley costs the trolley's share once per
// collider, read from memory already at hand, and a collider whose chain did not move costs a
// look at its flags. The poses are the very products PlanarWorldPose makes, bit for bit.

#include <array>
#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/physics/shape_builder.h"

namespace engine {

class ColliderChain {
 public:
  static constexpr int kLevels = 6;

  // Works the chain out again from the collider's own transform.
  void Rebuild(const Transform& own);
  // Brings the chain up to date. With listed false (the list of local moves is not whole),
  // everything is worked out again; with parentsSteady (no transform changed parent since the
  // last update) the chain of parents is known to be the one kept.
  void Update(const Transform& own, bool listed, bool parentsSteady);

  const Affine2D& worldPose() const { return m_world; }
  // A key of the chain of parents (see ParentChainKey).
  uint64_t parentsKey() const { return m_parentsKey; }

 private:
  // Composes from level `from` up; false when the chain is too deep or turns out of the plane.
  bool ComposeFrom(int from);
  void Settle(const Transform& own, bool parentsSteady = false);

  std::array<const Transform*, kLevels> m_transforms{};  // the collider's own first, then parents
  std::array<Affine2D, kLevels> m_poses{};  // m_poses[k]: composed from its own up to m_transforms[k]
  int m_levels = 0;                         // 0: not kept; worked out in full at every step
  Affine2D m_world;
  uint64_t m_parentsKey = 0;
};

}  // namespace engine
