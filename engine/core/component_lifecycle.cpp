#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"

namespace engine {

void ComponentLifecycle::WentLive(Component& c) {
  c.m_live = true;
  c.m_liveSlot = m_live.size();
  m_live.push_back(&c);
  if (!c.m_started) m_pendingStart.push_back(&c);
  GuardedCall(&c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentLifecycle::WentIdle(Component& c) {
  c.m_live = false;
  // Careful: this may run while a pass walks m_live; a hole keeps the indices stable.
  if (c.m_liveSlot < m_live.size() && m_live[c.m_liveSlot] == &c) {
    m_live[c.m_liveSlot] = nullptr;
    ++m_liveHoles;
  }
  std::replace(m_pendingStart.begin(), m_pendingStart.end(), &c, static_cast<Component*>(nullptr));
  GuardedCall(&c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLifecycle::Wake(Component& c) {
  if (c.IsDestroyPending() || c.m_object->DestroyScheduled()) return;
  const Ref<Component> alive(&c);  // Awake may destroy its own component at once
  if (!c.m_awoken) {
    c.m_awoken = true;
    if (!GuardedCall(&c, "Awake", [&] { c.Awake(); })) {
      if (alive) c.m_enabled = false;
      return;
    }
    if (!alive) return;
  }
  if (c.m_object->activeInHierarchy() && c.m_enabled && !c.m_live && !c.IsDestroyPending() &&
      !c.m_object->DestroyScheduled())
    WentLive(c);
}

void ComponentLifecycle::WakeMarked(size_t first) {
  // By index, and the target looked up afresh each time: callbacks may activate more (nested
  // activations add above the end and take their part off again) or destroy what is listed.
  for (size_t i = first; i < m_waking.size(); ++i) {
    auto* object = static_cast<SceneObject*>(m_waking[i]->target);
    if (object && object->activeInHierarchy()) object->WakeComponents();
  }
  m_waking.resize(first);
}

void ComponentLifecycle::CompactLive() {
  if (m_iterating || m_liveHoles == 0) return;
  size_t kept = 0;
  for (Component* c : m_live) {
    if (!c) continue;
    c->m_liveSlot = kept;
    m_live[kept++] = c;
  }
  m_live.resize(kept);
  m_liveHoles = 0;
}

void ComponentLifecycle::RunStarts() {
  // Start may enable further components; they start in the same pass.
  for (size_t i = 0; i < m_pendingStart.size(); ++i) {
    Component* c = m_pendingStart[i];
    if (!c || c->m_started || !c->m_live) continue;
    // One that waits for destruction never starts, and so never gets a frame callback.
    if (c->IsDestroyPending() || c->m_object->DestroyScheduled()) continue;
    c->m_started = true;
    const Ref<Component> alive(c);
    if (!GuardedCall(c, "Start", [c] { c->Start(); }) && alive) c->SetEnabled(false);
  }
  m_pendingStart.clear();
}

}  // namespace engine
