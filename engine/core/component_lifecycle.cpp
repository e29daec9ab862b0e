#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"

namespace engine {

namespace {
// Leaves a hole where the component was listed, so that a pass walking the list keeps its indices.
void Unlist(std::vector<Component*>& list, size_t& holes, size_t slot, const Component& c) {
  if (slot < list.size() && list[slot] == &c) {
    list[slot] = nullptr;
    ++holes;
  }
}
}  // namespace

void ComponentLifecycle::WentLive(Component& c) {
  c.m_live = true;
  c.m_liveSlot = m_live.components.size();
  m_live.components.push_back(&c);
  for (size_t hook = 0; hook < Component::kFrameHooks; ++hook) {
    if (c.m_plainHooks & (1u << hook)) continue;
    c.m_hookSlots[hook] = m_withHook[hook].components.size();
    m_withHook[hook].components.push_back(&c);
  }
  if (!c.m_started) m_pendingStart.push_back(&c);
  GuardedCall(&c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentLifecycle::WentIdle(Component& c) {
  c.m_live = false;
  // Careful: this may run while a pass walks the lists.
  Unlist(m_live.components, m_live.holes, c.m_liveSlot, c);
  for (size_t hook = 0; hook < Component::kFrameHooks; ++hook)
    Unlist(m_withHook[hook].components, m_withHook[hook].holes, c.m_hookSlots[hook], c);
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

void ComponentLifecycle::Compact() {
  if (m_iterating) return;
  auto compact = [](Listed& listed, auto slotOf) {
    if (listed.holes == 0) return;
    size_t kept = 0;
    for (Component* c : listed.components) {
      if (!c) continue;
      slotOf(*c) = kept;
      listed.components[kept++] = c;
    }
    listed.components.resize(kept);
    listed.holes = 0;
  };
  compact(m_live, [](Component& c) -> size_t& { return c.m_liveSlot; });
  for (size_t hook = 0; hook < Component::kFrameHooks; ++hook)
    compact(m_withHook[hook], [hook](Component& c) -> size_t& { return c.m_hookSlots[hook]; });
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
