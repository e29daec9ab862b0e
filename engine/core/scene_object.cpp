#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/reflect/type_registry.h"

namespace engine {

SceneObject::SceneObject(std::string_view name) : m_name(name) {}

SceneObject::~SceneObject() {
  // Children and components go with their owner; their handles clear in their destructors.
  m_components.clear();
  m_children.clear();
  ++s_hierarchyChanges;
}

SceneObject* SceneObject::Create(std::string_view name) {
  Engine& engine = Engine::Get();
  Scene* scene = engine.activeScene();
  if (!scene) scene = &engine.CreateScene("Untitled");
  // The constructor is private, so make_unique cannot reach it.
  auto object = std::unique_ptr<SceneObject>(new SceneObject(name));
  SceneObject* raw = object.get();
  // The scene must be set before RefreshActivation, because a root without one counts as inactive.
  raw->m_scene = scene;
  scene->m_roots.push_back(std::move(object));
  raw->RefreshActivation();
  return raw;
}

namespace {
SceneObject* FindInScenes(const std::function<bool(SceneObject&)>& match) {
  Engine& engine = Engine::Get();
  std::vector<Scene*> scenes = engine.OpenScenes();
  scenes.push_back(&engine.persistentScene());
  for (Scene* scene : scenes) {
    for (SceneObject* root : scene->GetRootObjects()) {
      SceneObject* found = nullptr;
      root->ForEachInHierarchy([&](SceneObject& o) {
        // The walk cannot be stopped early, so the test on found keeps the first match, parents
        // before children, and skips matching the rest.
        if (!found && o.activeInHierarchy() && match(o)) found = &o;
      });
      if (found) return found;
    }
  }
  return nullptr;
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') == std::string_view::npos)
    return FindInScenes([&](SceneObject& o) { return o.name() == nameOrPath; });
  std::string_view path = nameOrPath;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  // For "/Menu/Panel/Icon" the root name is "Menu" and the rest is "Panel/Icon".
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = path.substr(slash + 1);
  Engine& engine = Engine::Get();
  std::vector<Scene*> scenes = engine.OpenScenes();
  scenes.push_back(&engine.persistentScene());
  for (Scene* scene : scenes) {
    for (SceneObject* root : scene->GetRootObjects()) {
      // Roots may share a name, so a failed lookup under one goes on to the next.
      if (root->name() != rootName) continue;
      if (Transform* t = root->transform().Find(rest); t && t->sceneObject().activeInHierarchy())
        return &t->sceneObject();
    }
  }
  return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
  return FindInScenes([&](SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  Engine& engine = Engine::Get();
  std::vector<Scene*> scenes = engine.OpenScenes();
  scenes.push_back(&engine.persistentScene());
  for (Scene* scene : scenes)
    for (SceneObject* root : scene->GetRootObjects())
      root->ForEachInHierarchy([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
      });
  return out;
}

void SceneObject::SetLayer(int layer) {
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == m_layer) return;
  m_layer = clamped;
  m_transform.Changed();
}

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActivation();
}

std::string SceneObject::Path() const {
  std::string path = m_name;
  for (const SceneObject* p = m_parent; p; p = p->m_parent) path = p->m_name + "/" + path;
  return path;
}

void SceneObject::ForEachInHierarchy(const std::function<void(SceneObject&)>& visit) {
  visit(*this);
  // Indexing and re-reading the size keep the loop valid when a visit appends children.
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->ForEachInHierarchy(visit);
}

void SceneObject::RefreshActivation() {
  ComponentLifecycle& lifecycle = Engine::Get().lifecycle();
  const size_t first = lifecycle.waking().size();
  MarkActivation(lifecycle.waking());
  lifecycle.WakeMarked(first);
}

void SceneObject::MarkActivation(std::vector<std::shared_ptr<ObjectHandle>>& woken) {
  bool shouldBeActive = m_activeSelf && !m_isTemplate && !m_dying;
  if (m_parent) {
    shouldBeActive = shouldBeActive && m_parent->m_activeInHierarchy;
  } else {
    shouldBeActive = shouldBeActive && m_scene != nullptr;
  }
  if (shouldBeActive && !m_activeInHierarchy) {
    // The whole hierarchy counts as active before the first callback runs: an early object may
    // call into, or start routines on, one that wakes after it.
    m_activeInHierarchy = true;
    woken.push_back(Handle());
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->MarkActivation(woken);
  } else if (!shouldBeActive && m_activeInHierarchy) {
    m_activeInHierarchy = false;
    Engine& engine = Engine::Get();
    for (size_t i = 0; i < m_components.size(); ++i) {
      Component& c = *m_components[i];
      engine.routines().StopAll(c);
      if (c.m_live) engine.lifecycle().WentIdle(c);
    }
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshActivation();
  }
}

void SceneObject::WakeComponents() {
  ComponentLifecycle& lifecycle = Engine::Get().lifecycle();
  // Callbacks may add components or deactivate this object: walk by index and re-check.
  for (size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i) lifecycle.Wake(*m_components[i]);
}

bool SceneObject::DestroyScheduled() const {
  // Destroying an ancestor takes this object with it, so the whole chain upwards counts.
  for (const SceneObject* o = this; o; o = o->m_parent)
    if (o->m_destroyPending) return true;
  return false;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->m_object = this;
  m_components.push_back(std::move(component));
  ++s_hierarchyChanges;
  if (m_activeInHierarchy) Engine::Get().lifecycle().Wake(*raw);
  return raw;
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component* component) {
  for (auto it = m_components.begin(); it != m_components.end(); ++it) {
    if (it->get() == component) {
      std::unique_ptr<Component> owned = std::move(*it);
      m_components.erase(it);
      ++s_hierarchyChanges;
      return owned;
    }
  }
  return nullptr;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  return AttachComponent(type.create());
}

Component* SceneObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  return type ? AddComponent(*type) : nullptr;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : m_components)
    if (c->GetType().IsA(type)) return c.get();
  return nullptr;
}

}  // namespace engine
