#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}  // namespace

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(m_roots.size());
  for (const auto& root : m_roots) out.push_back(root.get());
  return out;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : m_roots)
    if (root->name() == name) return root.get();
  return nullptr;
}

Engine::Engine()
    : m_lifecycle(std::make_unique<ComponentLifecycle>()),
      m_routines(std::make_unique<RoutineScheduler>()),
      m_previous(g_current) {
  g_current = this;
  auto persistent = std::make_unique<Scene>();
  persistent->m_name = "KeptAcrossLoads";
  persistent->m_isPersistent = true;
  m_persistent = persistent.get();
  m_scenes.push_back(std::move(persistent));
}

Engine::~Engine() {
  // Close everything as a quit would: every object is disabled and destroyed with its
  // callbacks while the systems still exist, then the systems go.
  for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it) {
    Scene& scene = **it;
    while (!scene.m_roots.empty()) DestroyObjectNow(*scene.m_roots.back());
  }
  while (!m_templates.empty()) DestroyObjectNow(*m_templates.back());
  m_routines->Clear();
  m_scenes.clear();
  m_systems.clear();
  g_current = m_previous;
}

// Ends the process when no engine exists, so callers may use the reference unchecked. Code that
// can run without an engine uses TryGet and tests for null.
Engine& Engine::Get() {
  if (!g_current) {
    Log::Error("No engine is running");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryGet() {
  return g_current;
}

Scene& Engine::CreateScene(std::string_view name) {
  auto scene = std::make_unique<Scene>();
  scene->m_name = name;
  Scene& ref = *scene;
  m_scenes.push_back(std::move(scene));
  // The first scene created becomes active; later ones leave the choice alone.
  if (!m_activeScene) m_activeScene = &ref;
  return ref;
}

// The persistent scene is skipped, so asking for its name finds nothing. Of several scenes with
// the same name, the one opened first is returned.
Scene* Engine::FindScene(std::string_view name) const {
  for (const auto& scene : m_scenes)
    if (!scene->m_isPersistent && scene->m_name == name) return scene.get();
  return nullptr;
}

std::vector<Scene*> Engine::OpenScenes() const {
  std::vector<Scene*> out;
  for (const auto& scene : m_scenes)
    if (!scene->m_isPersistent) out.push_back(scene.get());
  return out;
}

// Objects are destroyed while the scene is still listed, so their callbacks can still find it by
// name.
void Engine::UnloadScene(Scene& scene) {
  if (scene.m_isPersistent) return;
  while (!scene.m_roots.empty()) DestroyObjectNow(*scene.m_roots.back());
  auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == m_scenes.end()) return;
  const bool wasActive = m_activeScene == &scene;
  m_scenes.erase(it);
  if (wasActive) {
    m_activeScene = nullptr;
    // The loop runs on to the end, so the most recently opened scene wins: with A, B and C open
    // and A active, closing A makes C active.
    for (const auto& s : m_scenes)
      if (!s->m_isPersistent) m_activeScene = s.get();
  }
}

// Moves the whole hierarchy, even when a child is passed in. Only ownership and scene pointers
// change, so no enable or disable hook runs.
void Engine::KeepAcrossLoads(SceneObject& object) {
  SceneObject& root = object.transform().root().sceneObject();
  if (root.m_isTemplate || root.m_scene == m_persistent) return;
  // Must come before the scene pointers change, because TakeOwnership uses the root's scene to
  // find the list that holds it.
  std::unique_ptr<SceneObject> owned = TakeOwnership(root);
  root.ForEachInHierarchy([&](SceneObject& o) { o.m_scene = m_persistent; });
  m_persistent->m_roots.push_back(std::move(owned));
}

SceneObject* Engine::CreateTemplateRoot(std::string_view name) {
  auto object = std::unique_ptr<SceneObject>(new SceneObject(name));
  object->m_isTemplate = true;
  SceneObject* raw = object.get();
  m_templates.push_back(std::move(object));
  return raw;
}

void Engine::DestroyTemplate(SceneObject& root) {
  DestroyObjectNow(root);
}

void Engine::MoveToRoot(const std::vector<SceneObject*>& objects, Scene* scene) {
  for (SceneObject* object : objects) {
    std::unique_ptr<SceneObject> owned = TakeOwnership(*object);
    if (!owned) continue;
    object->ForEachInHierarchy([&](SceneObject& o) {
      o.m_scene = scene;
      o.m_isTemplate = scene == nullptr;
    });
    if (scene) {
      scene->m_roots.push_back(std::move(owned));
    } else {
      m_templates.push_back(std::move(owned));
    }
  }
  // Every object is in place, and counts as active, before the first one wakes.
  const size_t first = m_lifecycle->waking().size();
  for (SceneObject* object : objects)
    if (!object->m_parent && object->m_scene == scene) object->MarkActivation(m_lifecycle->waking());
  m_lifecycle->WakeMarked(first);
}

// Finds the owning list from the parent first, then the template flag, then the scene. Returns
// null when the object is in none of them. The caller must store the result, since dropping it
// frees the object.
std::unique_ptr<SceneObject> Engine::TakeOwnership(SceneObject& object) {
  auto extract = [&](std::vector<std::unique_ptr<SceneObject>>& list) -> std::unique_ptr<SceneObject> {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == &object) {
        std::unique_ptr<SceneObject> owned = std::move(*it);
        list.erase(it);
        return owned;
      }
    }
    return nullptr;
  };
  std::unique_ptr<SceneObject> owned;
  if (object.m_parent) {
    owned = extract(object.m_parent->m_children);
  } else if (object.m_isTemplate) {
    owned = extract(m_templates);
  } else if (object.m_scene) {
    owned = extract(object.m_scene->m_roots);
  }
  object.m_parent = nullptr;
  return owned;
}

}  // namespace engine
