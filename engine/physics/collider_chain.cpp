#include "engine/physics/collider_chain.h"

#include "engine/physics/physics_world2d_internal.h"
#include "engine/physics/planar_pose.h"

namespace engine {

void ColliderChain::Rebuild(const Transform& own) {
  m_transforms[0] = &own;
  m_levels = ComposeFrom(0) ? m_levels : 0;
  Settle(own);
}

void ColliderChain::Update(const Transform& own, bool listed, bool parentsSteady) {
  if (!listed || m_levels == 0) {
    Rebuild(own);
    return;
  }
  int lowest = 0;
  while (lowest < m_levels && !m_transforms[static_cast<size_t>(lowest)]->movedLocally()) ++lowest;
  if (lowest == m_levels) return;  // nothing on the chain moved: the pose holds
  // A transform's parent changes only through a move of its own, so the chain below the lowest
  // mover is as it was; from there up it is followed again.
  if (!ComposeFrom(lowest)) m_levels = 0;
  Settle(own, parentsSteady);
}

bool ColliderChain::ComposeFrom(int from) {
  for (int k = from; k < kLevels; ++k) {
    const Transform& t = *m_transforms[static_cast<size_t>(k)];
    Affine2D pose = k == 0 ? Affine2D() : m_poses[static_cast<size_t>(k - 1)];
    if (!CarryThroughLocal(t, pose)) return false;
    m_poses[static_cast<size_t>(k)] = pose;
    const Transform* parent = t.parent();
    if (!parent) {
      m_levels = k + 1;
      return true;
    }
    if (k + 1 < kLevels) m_transforms[static_cast<size_t>(k + 1)] = parent;
  }
  return false;
}

void ColliderChain::Settle(const Transform& own, bool parentsSteady) {
  if (m_levels == 0) {
    m_world = PlanarWorldPose(own);
    m_parentsKey = world2d::ParentChainKey(own.sceneObject());
    return;
  }
  m_world = m_poses[static_cast<size_t>(m_levels - 1)];
  if (parentsSteady) return;
  uint64_t key = world2d::kParentChainSeed;
  for (int k = 1; k < m_levels; ++k)
    key = world2d::ParentChainStep(key, m_transforms[static_cast<size_t>(k)]->sceneObject());
  m_parentsKey = key;
}

}  // namespace engine
