#include "engine/physics/parent_chains.h"

#include "engine/physics/physics_world2d_internal.h"

namespace engine {

ParentChains::ParentChains() {
  // Six trolleys and the few objects under them that carry colliders of their own.
  m_chains.reserve(64);
  m_free.reserve(64);
}

int ParentChains::Acquire(SceneObject& parent) {
  for (size_t i = 0; i < m_chains.size(); ++i) {
    Chain& chain = m_chains[i];
    if (chain.users > 0 && chain.parent.get() == &parent) {
      ++chain.users;
      return static_cast<int>(i);
    }
  }
  int index = 0;
  if (m_free.empty()) {
    index = static_cast<int>(m_chains.size());
    m_chains.emplace_back();
  } else {
    index = m_free.back();
    m_free.pop_back();
  }
  Chain& chain = m_chains[static_cast<size_t>(index)];
  chain.parent = &parent;
  chain.users = 1;
  // Its first child has just been placed the long way: changes from now on count.
  chain.childChanges = parent.transform().childChangeCount();
  Compose(chain);
  chain.childrenStill = false;
  return index;
}

void ParentChains::Release(int index) {
  if (index == kNone) return;
  Chain& chain = m_chains[static_cast<size_t>(index)];
  if (--chain.users > 0) return;
  chain.parent.reset();
  chain.usable = false;
  m_free.push_back(index);
}

void ParentChains::Refresh() {
  for (Chain& chain : m_chains) {
    if (chain.users == 0) continue;
    const SceneObject* parent = chain.parent.get();
    if (!parent) {
      chain.usable = false;
      continue;
    }
    const uint32_t changes = parent->transform().childChangeCount();
    chain.childrenStill = changes == chain.childChanges;
    chain.childChanges = changes;
    Compose(chain);
  }
}

void ParentChains::Compose(Chain& chain) {
  chain.usable = false;
  chain.linkCount = 0;
  const SceneObject* parent = chain.parent.get();
  if (!parent) return;
  chain.key = world2d::ChainKeyFrom(parent);
  for (const SceneObject* o = parent; o; o = o->parentObject()) {
    if (chain.linkCount == kMaxLinks) return;
    if (!PlanarLink::Of(o->transform(), chain.links[static_cast<size_t>(chain.linkCount)])) return;
    ++chain.linkCount;
  }
  chain.usable = true;
}

}  // namespace engine
