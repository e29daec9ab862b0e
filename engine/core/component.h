#pragma once
// Component: behaviour attached to a scene object. The engine calls its lifecycle hooks:
// Awake when the object first becomes active in the hierarchy, OnEnable / OnDisable as it is
// enabled and disabled, Start once before its first frame step, Update / FixedUpdate /
// LateUpdate each frame and physics step, OnDestroy when it is destroyed. A hook that throws is
// logged and the frame goes on; a component whose Awake or Start throws is disabled.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
class Collision2D;
class Collider;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& sceneObject() const { return *m_object; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and past Awake.
  bool isActiveAndEnabled() const { return m_live; }
  bool started() const { return m_started; }

  // The registered type of this component (fields, operations, name).
  virtual const TypeInfo& GetType() const;
  static const TypeInfo& StaticType();
  std::string DisplayName() const override;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Lifecycle hooks. The three frame hooks left as they are here note that on their first call,
  // and the frame passes call them no more: most components define none of them. So an override
  // never calls Component's own frame hook.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { m_plainHooks |= kPlainUpdate; }
  virtual void FixedUpdate() { m_plainHooks |= kPlainFixedUpdate; }
  virtual void LateUpdate() { m_plainHooks |= kPlainLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Contacts, delivered after the physics step to the components of the collider's object and
  // of its rigid body's object.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Routines run on this component: they start at once, run to their first wait, and end when
  // the object is deactivated or the component destroyed.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 private:
  friend class SceneObject;
  friend class Engine;
  friend class ComponentLifecycle;
  // Bit i stands for frame hook i: Update, FixedUpdate, LateUpdate.
  static constexpr uint8_t kPlainUpdate = 1, kPlainFixedUpdate = 2, kPlainLateUpdate = 4;
  static constexpr size_t kFrameHooks = 3;
  SceneObject* m_object = nullptr;
  uint8_t m_plainHooks = 0;  // the frame hooks found to be Component's own
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_live = false;    // OnEnable has run and OnDisable has not
  size_t m_liveSlot = 0;  // index in the engine's live list while m_live
  // Index in the engine's list of each frame hook while m_live and not found plain.
  std::array<size_t, kFrameHooks> m_hookSlots{};
};

}  // namespace engine
