#pragma once
// SceneObject: a node of the scene hierarchy with a name, tag, layer, active flag, transform and
// components. A parent owns its children; a scene (or the template store) owns the roots.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
struct TypeInfo;

enum class Space { Self, World };

// The placement of a scene object: local position, rotation and scale relative to its parent.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_owner(owner) {}

  SceneObject& sceneObject() const { return m_owner; }

  const Vec3& localPosition() const { return m_localPosition; }
  void SetLocalPosition(const Vec3& p) {
    m_localPosition = p;
    Moved();
  }
  const Quat& localRotation() const { return m_localRotation; }
  void SetLocalRotation(const Quat& q) {
    m_localRotation = glm::normalize(q);
    Moved();
  }
  const Vec3& localScale() const { return m_localScale; }
  void SetLocalScale(const Vec3& s) {
    m_localScale = s;
    Moved();
  }
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 lossyScale() const;
  void SetPositionAndRotation(const Vec3& world, const Quat& rotation);

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;

  void Translate(const Vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);

  Transform* parent() const;
  // Re-parents (null makes it a root of its scene). With worldPositionStays the world placement
  // is kept by adjusting the local one; otherwise the local placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  // Room for this many children without growing (for objects whose children come and go).
  void ReserveChildren(size_t count);
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Path of child names separated by '/', relative to this transform; null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Counts of changes, for systems that keep what they derived from a placement and ask these
  // instead of reading the placement again: changeCount() moves whenever this transform's own
  // placement, its parent or its object's layer changes, and childChangeCount() whenever that of
  // one of its children does (a child that leaves counts in its old parent and its new one). A
  // move of a parent changes neither count below it.
  uint32_t changeCount() const { return m_changes; }
  uint32_t childChangeCount() const { return m_childChanges; }

 private:
  friend class SceneObject;
  // The world placement is worked out when first asked for and kept until this transform or one
  // above it moves, so a deep hierarchy is not walked again for every question. Whenever a
  // transform is out of date, so is every transform below it.
  void Moved() {
    Changed();
    if (!m_stale) MarkStale();
  }
  void Changed();
  void MarkStale();
  void Refresh() const;
  const Mat4& WorldInverse() const;

  SceneObject& m_owner;
  uint32_t m_changes = 0;
  uint32_t m_childChanges = 0;
  Vec3 m_localPosition{0.0f};
  Quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 m_localScale{1.0f};
  mutable Mat4 m_world{1.0f};
  mutable Mat4 m_worldInverse{1.0f};
  mutable Quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 m_worldScale{1.0f};
  mutable bool m_stale = true;
  mutable bool m_inverseStale = true;
};

class SceneObject final : public Object {
 public:
  // Creates an object at the root of the active scene (active, untagged, layer 0).
  static SceneObject* Create(std::string_view name = "New Object");
  // Finds an active object by name or by path ("Root/Child") in the open scenes.
  static SceneObject* Find(std::string_view nameOrPath);
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

  ~SceneObject() override;

  const std::string& name() const { return m_name; }
  void SetName(std::string_view name) { m_name = name; }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string_view tag) { m_tag = tag; }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  SceneObject* parentObject() const { return m_parent; }
  Scene* scene() const { return m_scene; }
  bool IsTemplate() const { return m_isTemplate; }
  // This object or one above it waits for destruction at the end of the frame.
  bool DestroyScheduled() const;
  std::string Path() const;
  std::string DisplayName() const override { return Path(); }

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::string_view typeName);  // null when the type is not registered
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object and then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object and then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // The hierarchy below: the children in sibling order, and every object from this one down,
  // depth first.
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
  void ForEachInHierarchy(const std::function<void(SceneObject&)>& visit);

  // Moves whenever any object changes parent, gains or loses a component or goes, so that what
  // was found by climbing the hierarchy can be kept until then. Starts at 1, so that a count
  // kept as 0 is out of date from the start.
  static uint32_t hierarchyChangeCount() { return s_hierarchyChanges; }

 private:
  friend class Transform;
  friend class Engine;
  friend class ComponentLifecycle;
  explicit SceneObject(std::string_view name);

  // Takes the component on and wakes it when this object is active.
  Component* AttachComponent(std::unique_ptr<Component> component);
  // Hands the component over, with no callback; null when it is not this object's.
  std::unique_ptr<Component> DetachComponent(Component* component);

  // Re-evaluates active-in-hierarchy from here down and runs the lifecycle callbacks that the
  // change calls for.
  void RefreshActivation();
  // The first half of an activation: sets the flags from here down, running what deactivation
  // calls for at once, and lists the objects that became active (in hierarchy order) to wake.
  void MarkActivation(std::vector<std::shared_ptr<ObjectHandle>>& woken);
  // Runs the creation and enable callbacks of this object's components.
  void WakeComponents();
  void CollectComponentsInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out,
                                   bool firstOnly) const;

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_isTemplate = false;
  bool m_dying = false;  // being destroyed now: counts as inactive
  Transform m_transform{*this};
  SceneObject* m_parent = nullptr;
  Scene* m_scene = nullptr;
  std::vector<std::unique_ptr<SceneObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;

  inline static uint32_t s_hierarchyChanges = 1;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : m_components)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_components)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy && !m_isTemplate) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : m_children) {
    if (!includeInactive && !child->m_activeSelf) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !m_activeInHierarchy && !m_isTemplate) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : m_children) {
    if (!includeInactive && !child->m_activeSelf) continue;
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->m_parent) {
    if (!includeInactive && !o->m_activeInHierarchy && !o->m_isTemplate) continue;
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_object->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_object->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return m_object->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
