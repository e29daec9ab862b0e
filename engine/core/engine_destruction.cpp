// Destruction: asked for during the frame and done at its end, or done at once. A destroyed
// object's components are disabled, lose their routines and get OnDestroy before anything is freed.
#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"

namespace engine {

void Engine::Destroy(Object& object) {
  if (object.IsDestroyed() || object.m_destroyPending) return;
  object.m_destroyPending = true;
  m_destroyQueue.push_back(object.Handle());
}

void Engine::DestroyImmediate(Object& object) {
  if (object.IsDestroyed()) return;
  if (auto* o = dynamic_cast<SceneObject*>(&object)) {
    DestroyObjectNow(*o);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*c);
  }
}

void Engine::ProcessDestroyQueue() {
  // Destruction callbacks may destroy more: keep going until the queue stays empty.
  while (!m_destroyQueue.empty()) {
    m_destroyScratch.swap(m_destroyQueue);
    for (auto& handle : m_destroyScratch)
      if (handle->target) DestroyImmediate(*handle->target);
    m_destroyScratch.clear();
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.IsDestroyed()) return;
  m_routines->StopAll(c);
  if (c.m_live) m_lifecycle->WentIdle(c);
  if (c.m_awoken) GuardedCall(&c, "OnDestroy", [&] { c.OnDestroy(); });
  c.ClearHandle();
  SceneObject* owner = c.m_object;
  std::unique_ptr<Component> owned = owner ? owner->DetachComponent(&c) : nullptr;
  // owned goes out of scope here and frees the component.
}

void Engine::DestroyObjectNow(SceneObject& object) {
  if (object.IsDestroyed()) return;
  object.ForEachInHierarchy([](SceneObject& o) { o.m_dying = true; });
  object.RefreshActivation();  // OnDisable down the hierarchy
  object.ForEachInHierarchy([&](SceneObject& o) {
    for (size_t i = 0; i < o.m_components.size(); ++i) {
      Component& c = *o.m_components[i];
      m_routines->StopAll(c);
      if (c.m_awoken && !c.IsDestroyed()) GuardedCall(&c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  });
  object.ForEachInHierarchy([](SceneObject& o) {
    for (auto& c : o.m_components) c->ClearHandle();
    o.ClearHandle();
  });
  std::unique_ptr<SceneObject> owned = TakeOwnership(object);
  // owned frees the hierarchy here.
}

}  // namespace engine
