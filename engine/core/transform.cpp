#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

namespace engine {

Vec3 Transform::localEulerAngles() const {
  return ToEulerDegrees(m_localRotation);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  m_localRotation = EulerDegrees(degrees);
  Moved();
}

void Transform::Changed() {
  ++m_changes;
  if (m_owner.m_parent) ++m_owner.m_parent->m_transform.m_childChanges;
}

void Transform::MarkStale() {
  m_stale = true;
  for (const auto& child : m_owner.m_children)
    if (!child->m_transform.m_stale) child->m_transform.MarkStale();
}

void Transform::Refresh() const {
  if (!m_stale) return;
  // The same products, in the same order, as walking the chain of parents each time.
  if (const Transform* p = parent()) {
    p->Refresh();
    m_world = p->m_world * LocalMatrix();
    m_worldRotation = glm::normalize(p->m_worldRotation * m_localRotation);
    m_worldScale = p->m_worldScale * m_localScale;
  } else {
    m_world = LocalMatrix();
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
  }
  m_stale = false;
  m_inverseStale = true;
}

const Mat4& Transform::WorldInverse() const {
  Refresh();
  if (m_inverseStale) {
    m_worldInverse = glm::inverse(m_world);
    m_inverseStale = false;
  }
  return m_worldInverse;
}

Mat4 Transform::LocalMatrix() const {
  // Built as translate * rotate * scale, so a point is scaled first, then rotated, then moved:
  // with scale 2, no rotation and position (5,0,0), local (1,0,0) lands at (7,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), m_localPosition);
  m = m * glm::mat4_cast(m_localRotation);
  return glm::scale(m, m_localScale);
}

Mat4 Transform::LocalToWorldMatrix() const {
  Refresh();
  return m_world;
}

Mat4 Transform::WorldToLocalMatrix() const {
  return WorldInverse();
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  m_localPosition = p ? p->InverseTransformPoint(world) : world;
  Moved();
}

Quat Transform::rotation() const {
  Refresh();
  return m_worldRotation;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  m_localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  Moved();
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

Vec3 Transform::eulerAngles() const {
  return ToEulerDegrees(rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
  SetRotation(EulerDegrees(degrees));
}

Vec3 Transform::lossyScale() const {
  Refresh();
  return m_worldScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Refresh();
  return Vec3(m_world * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldInverse() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const {
  return rotation() * local;
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
  if (relativeTo == Space::World) {
    SetPosition(position() + delta);
  } else {
    SetPosition(position() + TransformDirection(delta));
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat turn = EulerDegrees(eulerDegrees);
  if (relativeTo == Space::Self) {
    m_localRotation = glm::normalize(m_localRotation * turn);
    Moved();
  } else {
    SetRotation(turn * rotation());
  }
}

Transform* Transform::parent() const {
  return m_owner.m_parent ? &m_owner.m_parent->m_transform : nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return *t;
}

int Transform::childCount() const {
  return static_cast<int>(m_owner.m_children.size());
}

void Transform::ReserveChildren(size_t count) {
  m_owner.m_children.reserve(count);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &m_owner.m_children[static_cast<size_t>(index)]->m_transform;
}

int Transform::GetSiblingIndex() const {
  const SceneObject* p = m_owner.m_parent;
  if (!p) {
    if (!m_owner.m_scene) return 0;
    const auto& roots = m_owner.m_scene->m_roots;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == &m_owner) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < p->m_children.size(); ++i)
    if (p->m_children[i].get() == &m_owner) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
  if (m_owner.m_parent) {
    list = &m_owner.m_parent->m_children;
  } else if (m_owner.m_scene) {
    list = &m_owner.m_scene->m_roots;
  }
  if (!list) return;
  const int from = GetSiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  auto moved = std::move((*list)[static_cast<size_t>(from)]);
  // The target index counts places after the removal, so it needs no adjustment: moving A to 2 in
  // [A,B,C,D] leaves [B,C,D], then gives [B,C,A,D].
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(moved));
}

void Transform::SetAsLastSibling() {
  // Relies on the clamp in SetSiblingIndex to bring this down to the last place.
  SetSiblingIndex(1 << 30);
}

// Follows the path one child name at a time, taking the first match among siblings. Empty parts
// are skipped, so "/a//b" equals "a/b", and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : current->m_owner.m_children) {
      if (child->name() == part) {
        next = &child->m_transform;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

// Counts a transform as a child of itself, which SetParent relies on to refuse making an object
// its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject& self = m_owner;
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  Changed();  // counted in the parent it leaves; Moved() below counts it in the new one
  ++SceneObject::s_hierarchyChanges;

  Engine& engine = Engine::Get();
  std::unique_ptr<SceneObject> owned = engine.TakeOwnership(self);
  if (newParent) {
    SceneObject& p = newParent->m_owner;
    self.m_parent = &p;
    p.m_children.push_back(std::move(owned));
    self.ForEachInHierarchy([&](SceneObject& o) {
      o.m_scene = p.m_scene;
      o.m_isTemplate = p.m_isTemplate;
    });
  } else {
    Scene* scene = self.m_scene;
    if (!scene || self.m_isTemplate)
      scene = engine.activeScene() ? engine.activeScene() : &engine.CreateScene("Untitled");
    self.m_parent = nullptr;
    self.ForEachInHierarchy([&](SceneObject& o) {
      o.m_scene = scene;
      o.m_isTemplate = false;
    });
    scene->m_roots.push_back(std::move(owned));
  }
  Moved();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.0f);
    m_localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                        parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    Moved();
  }
  self.RefreshActivation();
}

}  // namespace engine
