#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/files/file_write_queue.h"
#include "engine/reflect/type_registry.h"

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

Engine::Engine() : m_previous(g_current) {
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
  for (auto& task : m_routines)
    if (task->root) task->root.destroy();
  m_routines.clear();
  m_scenes.clear();
  m_systems.clear();
  g_current = m_previous;
}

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
  if (!m_activeScene) m_activeScene = &ref;
  return ref;
}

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

void Engine::UnloadScene(Scene& scene) {
  if (scene.m_isPersistent) return;
  while (!scene.m_roots.empty()) DestroyObjectNow(*scene.m_roots.back());
  auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == m_scenes.end()) return;
  const bool wasActive = m_activeScene == &scene;
  m_scenes.erase(it);
  if (wasActive) {
    m_activeScene = nullptr;
    for (const auto& s : m_scenes)
      if (!s->m_isPersistent) m_activeScene = s.get();
  }
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  SceneObject& root = object.transform().root().sceneObject();
  if (root.m_isTemplate || root.m_scene == m_persistent) return;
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
  const size_t first = m_waking.size();
  for (SceneObject* object : objects)
    if (!object->m_parent && object->m_scene == scene) object->MarkActivation(m_waking);
  WakeMarked(first);
}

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

// ---------------------------------------------------------------------------------------------
// Lifecycle bookkeeping

void Engine::ComponentWentLive(Component& c) {
  c.m_live = true;
  c.m_liveSlot = m_live.size();
  m_live.push_back(&c);
  if (!c.m_started) m_pendingStart.push_back(&c);
  GuardedCall(&c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::ComponentWentIdle(Component& c) {
  c.m_live = false;
  // Careful: this may run while a pass walks m_live; a hole keeps the indices stable.
  if (c.m_liveSlot < m_live.size() && m_live[c.m_liveSlot] == &c) {
    m_live[c.m_liveSlot] = nullptr;
    ++m_liveHoles;
  }
  std::replace(m_pendingStart.begin(), m_pendingStart.end(), &c, static_cast<Component*>(nullptr));
  GuardedCall(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::WakeComponent(Component& c) {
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
  if (c.m_object->m_activeInHierarchy && c.m_enabled && !c.m_live && !c.IsDestroyPending() &&
      !c.m_object->DestroyScheduled())
    ComponentWentLive(c);
}

void Engine::WakeMarked(size_t first) {
  // By index, and the target looked up afresh each time: callbacks may activate more (nested
  // activations add above the end and take their part off again) or destroy what is listed.
  for (size_t i = first; i < m_waking.size(); ++i) {
    auto* object = static_cast<SceneObject*>(m_waking[i]->target);
    if (object && object->m_activeInHierarchy) object->WakeComponents();
  }
  m_waking.resize(first);
}

void Engine::CompactLive() {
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

void Engine::RunStarts() {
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

template <class Hook>
void Engine::ForEachLive(std::string_view callback, Hook hook, uint8_t plainHook) {
  ++m_iterating;
  const size_t count = m_live.size();  // components enabled during the pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_live[i];
    if (c && c->m_started && !(c->m_plainHooks & plainHook)) GuardedCall(c, callback, [&] { hook(*c); });
  }
  --m_iterating;
  CompactLive();
}

template <class Hook>
void Engine::ForEachSystem(std::string_view callback, Hook hook) {
  // By index: a hook may make a new system (a component waking up asks for physics). The systems
  // guard their own calls into components; this catches what escapes the system itself.
  for (size_t i = 0; i < m_systems.size(); ++i)
    GuardedCall(nullptr, callback, [&] { hook(*m_systems[i].system); });
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step(float frameSeconds) {
  TimeState& t = m_time;
  t.frameCount++;
  t.unscaledDeltaTime = std::max(0.0f, frameSeconds);
  const float clamped = std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
  t.deltaTime = clamped * t.timeScale;
  t.smoothDeltaTime =
      t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;

  m_inFrame = true;
  ForEachSystem("BeforeFrame of an engine system", [](EngineSystem& s) { s.BeforeFrame(); });
  RunStarts();

  t.fixedAccumulator += t.deltaTime;
  const float frameDelta = t.deltaTime;
  // A tiny tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
  while (t.fixedAccumulator + 1e-6 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.inPhysicsStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.physicsStepCount++;
    ForEachLive("FixedUpdate", [](Component& c) { c.FixedUpdate(); }, Component::kPlainFixedUpdate);
    ForEachSystem("PhysicsStep of an engine system",
                  [&](EngineSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
    ResumeRoutines(WaitKind::PhysicsStep);
    t.inPhysicsStep = false;
    t.deltaTime = frameDelta;
    RunStarts();
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  ForEachLive("Update", [](Component& c) { c.Update(); }, Component::kPlainUpdate);
  ResumeRoutines(WaitKind::NextFrame);
  ForEachSystem("AfterUpdate of an engine system", [&](EngineSystem& s) { s.AfterUpdate(t.deltaTime); });
  ForEachLive("LateUpdate", [](Component& c) { c.LateUpdate(); }, Component::kPlainLateUpdate);
  ForEachSystem("AfterLateUpdate of an engine system",
                [&](EngineSystem& s) { s.AfterLateUpdate(t.deltaTime); });
  ProcessDestroyQueue();
  m_inFrame = false;
  // Scene changes asked for during the frame happen here, outside every other callback.
  ForEachSystem("EndOfFrame of an engine system", [](EngineSystem& s) { s.EndOfFrame(); });
}

void Engine::StepFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void Engine::SendApplicationPause(bool paused) {
  ForEachLive("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
  ForEachLive("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  // What the game saved must be on disk before the program ends.
  FileWrites().Finish();
}

// ---------------------------------------------------------------------------------------------
// Destruction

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
  StopAllRoutines(c);
  if (c.m_live) ComponentWentIdle(c);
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
      StopAllRoutines(c);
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

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::StartRoutine(Component& owner, std::string_view name, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.sceneObject().activeInHierarchy() || owner.IsDestroyed()) {
    Log::Error("Routine '" + std::string(name) + "' couldn't be started because the object '" +
               owner.sceneObject().Path() + "' is inactive");
    return {};
  }
  std::unique_ptr<RoutineTask> task = TakeRoutineTask();
  task->id = m_nextRoutineId++;
  task->root = routine.Release();
  task->current = task->root;
  task->owner = &owner;
  task->name.assign(name);
  task->root.promise().task = task.get();
  RoutineTask& ref = *task;
  m_routines.push_back(std::move(task));
  Resume(ref);
  const uint64_t id = ref.id;
  // The routine may have ended within its first step.
  if (ref.done || ref.stopRequested) {
    for (size_t i = 0; i < m_routines.size(); ++i)
      if (m_routines[i].get() == &ref) FinishRoutine(i);
  }
  return RoutineHandle(id);
}

void Engine::Resume(RoutineTask& task) {
  RoutineTask* previous = m_currentRoutine;
  const guard_detail::OwnerScope owner(task.owner);
  m_currentRoutine = &task;
  task.running = true;
  task.wait = WaitKind::None;
  task.current.resume();
  task.running = false;
  m_currentRoutine = previous;
}

void Engine::FinishRoutine(size_t index) {
  std::unique_ptr<RoutineTask> task = std::move(m_routines[index]);
  m_routines.erase(m_routines.begin() + static_cast<std::ptrdiff_t>(index));
  if (task->root) task->root.destroy();
  task->condition = nullptr;  // what the wait captured is let go now, not at the task's reuse
  if (m_spareRoutineTasks.size() < kSpareRoutineTasks) m_spareRoutineTasks.push_back(std::move(task));
}

std::unique_ptr<RoutineTask> Engine::TakeRoutineTask() {
  if (m_spareRoutineTasks.empty()) return std::make_unique<RoutineTask>();
  std::unique_ptr<RoutineTask> task = std::move(m_spareRoutineTasks.back());
  m_spareRoutineTasks.pop_back();
  // Every field but the name, whose storage is reused.
  task->wait = WaitKind::None;
  task->resumeAt = 0.0;
  task->suspendedFrame = 0;
  task->suspendedPhysicsStep = 0;
  task->running = false;
  task->stopRequested = false;
  task->done = false;
  return task;
}

void Engine::ResumeRoutines(WaitKind phase) {
  const TimeState& t = m_time;
  const size_t count = m_routines.size();
  for (size_t i = 0; i < count && i < m_routines.size(); ++i) {
    RoutineTask& task = *m_routines[i];
    if (task.done || task.stopRequested || task.running) continue;
    bool ready = false;
    if (phase == WaitKind::PhysicsStep) {
      ready = task.wait == WaitKind::PhysicsStep && t.physicsStepCount > task.suspendedPhysicsStep;
    } else {
      switch (task.wait) {
        case WaitKind::NextFrame:
          ready = t.frameCount > task.suspendedFrame;
          break;
        case WaitKind::ScaledSeconds:
          ready = t.frameCount > task.suspendedFrame && t.time + 1e-6 >= task.resumeAt;
          break;
        case WaitKind::RealSeconds:
          ready = t.frameCount > task.suspendedFrame && t.unscaledTime + 1e-6 >= task.resumeAt;
          break;
        case WaitKind::Condition:
          if (t.frameCount > task.suspendedFrame && task.condition &&
              !GuardedCall(
                  task.owner, [&] { return "the wait condition of routine '" + task.name + "'"; },
                  [&] { ready = task.condition(); }))
            task.stopRequested = true;
          break;
        default:
          break;
      }
    }
    if (ready) Resume(*m_routines[i]);
  }
  // Remove ended and stopped routines, keeping the start order of the rest.
  for (size_t i = m_routines.size(); i-- > 0;) {
    RoutineTask& task = *m_routines[i];
    if (!task.running && (task.done || task.stopRequested)) FinishRoutine(i);
  }
}

void Engine::StopRoutine(uint64_t id) {
  for (size_t i = 0; i < m_routines.size(); ++i) {
    RoutineTask& task = *m_routines[i];
    if (task.id != id) continue;
    task.stopRequested = true;
    if (!task.running && m_currentRoutine == nullptr) FinishRoutine(i);
    return;
  }
}

void Engine::StopRoutines(const Component& owner, std::string_view name) {
  for (size_t i = m_routines.size(); i-- > 0;) {
    RoutineTask& task = *m_routines[i];
    if (task.owner != &owner || task.name != name) continue;
    task.stopRequested = true;
    if (!task.running && m_currentRoutine == nullptr) FinishRoutine(i);
  }
}

void Engine::StopAllRoutines(const Component& owner) {
  for (size_t i = m_routines.size(); i-- > 0;) {
    RoutineTask& task = *m_routines[i];
    if (task.owner != &owner) continue;
    task.stopRequested = true;
    if (!task.running && m_currentRoutine == nullptr) FinishRoutine(i);
  }
}

bool Engine::IsRoutineRunning(uint64_t id) const {
  for (const auto& task : m_routines)
    if (task->id == id) return !task->done && !task->stopRequested;
  return false;
}

}  // namespace engine
