#pragma once
// ParentChains: the chains of links from the parents of colliders up to their roots, worked out
// once a step for each parent, so that a collider whose own placement did not change is placed
// from the pose it had under its parent, without walking its chain again. A level that rises
// moves a few parents each step, each carrying many colliders that stand still on it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/planar_pose.h"

namespace engine {

class ParentChains {
 public:
  static constexpr int kNone = -1;
  static constexpr int kMaxLinks = 8;

  struct Chain {
    Ref<SceneObject> parent;
    int users = 0;
    // False when the parent is gone, or its chain turns out of the plane or is too long: its
    // children are then placed the long way.
    bool usable = false;
    // True when no child of the parent changed its own placement, parent or layer since the
    // refresh before.
    bool childrenStill = false;
    uint32_t childChanges = 0;
    uint64_t key = 0;  // of the parents above a child (see world2d::ParentChainKey)
    int linkCount = 0;
    std::array<PlanarLink, kMaxLinks> links;

    // The world pose of a child whose own link, applied alone, gave `local`.
    Affine2D Place(Affine2D local) const {
      for (int i = 0; i < linkCount; ++i) links[static_cast<size_t>(i)].Apply(local);
      return local;
    }
  };

  ParentChains();

  // The chain of the parent, shared by all its children that use it; release it when done.
  int Acquire(SceneObject& parent);
  void Release(int chain);
  // Brings every chain in use up to date with the transforms; once a step, before placing.
  void Refresh();
  const Chain& operator[](int chain) const { return m_chains[static_cast<size_t>(chain)]; }
  size_t size() const { return m_chains.size(); }

 private:
  static void Compose(Chain& chain);

  std::vector<Chain> m_chains;
  std::vector<int> m_free;
};

}  // namespace engine
