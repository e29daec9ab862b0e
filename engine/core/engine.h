#pragma once
// Engine: the world the game runs in. It owns the open scenes, the object templates and the
// engine systems (physics, animation, audio, ...), and steps them frame by frame. One engine is
// current at a time; tests make their own, the window and the headless runner make one each.
// Its work is in files by role: engine.cpp (scenes and templates), engine_frame.cpp (the frame),
// engine_destruction.cpp, instantiate.cpp, and the parts only the engine reaches, declared in
// engine_internal.h: component_lifecycle.cpp and routine_scheduler.cpp.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

// A named set of root objects.
class Scene {
 public:
  const std::string& name() const { return m_name; }
  bool isPersistent() const { return m_isPersistent; }
  std::vector<SceneObject*> GetRootObjects() const;
  SceneObject* FindRoot(std::string_view name) const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Transform;
  std::string m_name;
  bool m_isPersistent = false;
  std::vector<std::unique_ptr<SceneObject>> m_roots;
};

// A part of the engine that takes part in the frame: physics, animation, audio, interface.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeforeFrame() {}                  // input and pointer events, before Start and Update
  virtual void PhysicsStep(float /*dt*/) {}      // after FixedUpdate, once per physics step
  virtual void AfterUpdate(float /*dt*/) {}      // after Update and the routines: animation
  virtual void AfterLateUpdate(float /*dt*/) {}  // after LateUpdate: audio, drawing
  virtual void EndOfFrame() {}
};

class ComponentLifecycle;
class RoutineScheduler;

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float smoothDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedAccumulator = 0.0;
  int64_t frameCount = 0;
  int64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  // One frame of the given real duration in seconds.
  void Step(float frameSeconds);
  void StepFrames(int frames, float frameSeconds);

  TimeState& time() { return m_time; }

  // Scenes.
  Scene& CreateScene(std::string_view name);
  Scene* activeScene() const { return m_activeScene; }
  void SetActiveScene(Scene& scene) { m_activeScene = &scene; }
  Scene* FindScene(std::string_view name) const;
  std::vector<Scene*> OpenScenes() const;  // loaded scenes, without the persistent one
  Scene& persistentScene() { return *m_persistent; }
  // Destroys every object of the scene at once and closes it.
  void UnloadScene(Scene& scene);
  // Keeps a root object (or the root of the given object) across scene loads.
  void KeepAcrossLoads(SceneObject& object);

  // Object templates live in no scene and are never active; instantiating copies them.
  SceneObject* CreateTemplateRoot(std::string_view name);
  void DestroyTemplate(SceneObject& root);
  // Makes objects (with their hierarchies) roots of a scene, or with no scene roots of the
  // template store, as they are, then wakes or sends to sleep what that changes. A loader builds
  // a scene in the template store, where nothing wakes, and brings it in once every field is set.
  void MoveToRoot(const std::vector<SceneObject*>& objects, Scene* scene);

  // True from the start of Step until its end-of-frame hooks: scene changes then wait for them.
  bool InFrame() const { return m_inFrame; }

  // Destruction at the end of the frame, and at once (for tools and tests).
  void Destroy(Object& object);
  void DestroyImmediate(Object& object);

  // Systems are made on first use and live as long as the engine.
  template <class T>
  T& GetSystem() {
    if (T* found = FindSystem<T>()) return *found;
    auto system = std::make_unique<T>();
    T& ref = *system;
    m_systems.push_back({std::type_index(typeid(T)), std::move(system)});
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (const auto& entry : m_systems)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    return nullptr;
  }

  // Copies a hierarchy; see Instantiate below.
  SceneObject* InstantiateTree(const SceneObject& original, Transform* parent, bool worldPositionStays,
                               const Vec3* position, const Quat* rotation);

  // Application notifications to every live component.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // The engine's own parts. Their classes are declared in engine/core/engine_internal.h, which
  // only the engine includes: elsewhere these name a type that cannot be used.
  ComponentLifecycle& lifecycle() { return *m_lifecycle; }
  RoutineScheduler& routines() { return *m_routines; }

 private:
  friend class Transform;
  void ProcessDestroyQueue();
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  std::unique_ptr<SceneObject> TakeOwnership(SceneObject& object);
  template <class Hook>
  void ForEachSystem(std::string_view callback, Hook hook);

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };

  TimeState m_time;
  std::vector<std::unique_ptr<Scene>> m_scenes;  // m_scenes[0] is the persistent scene
  Scene* m_persistent = nullptr;
  Scene* m_activeScene = nullptr;
  std::vector<std::unique_ptr<SceneObject>> m_templates;
  std::vector<SystemEntry> m_systems;

  std::unique_ptr<ComponentLifecycle> m_lifecycle;
  std::unique_ptr<RoutineScheduler> m_routines;
  std::vector<std::shared_ptr<ObjectHandle>> m_destroyQueue;
  std::vector<std::shared_ptr<ObjectHandle>> m_destroyScratch;
  bool m_inFrame = false;
  Engine* m_previous = nullptr;
};

// Copies a scene object (or template) with its whole hierarchy. References that pointed inside
// the original now point into the copy; all other references are kept.
SceneObject* Instantiate(const SceneObject& original);
SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

inline void Destroy(Object& object) {
  Engine::Get().Destroy(object);
}
inline void Destroy(Object* object) {
  if (object) Engine::Get().Destroy(*object);
}
inline void DestroyImmediate(Object& object) {
  Engine::Get().DestroyImmediate(object);
}

}  // namespace engine
