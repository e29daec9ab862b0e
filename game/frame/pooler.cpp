/*
 * Keeps spare copies of a template on a stack and hands them out active. The Get overloads all end
 * in Take, which pops a spare or falls back to MakeCopy, and then place the object. The Free
 * variants push it back and differ in what they do to its parent and active state. Copies that are
 * out are not tracked, so the caller must return each one only once: an object freed twice would
 * sit on the stack twice and go to two takers.
 */
#include "game/frame/pooler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

Pooler::Pooler(engine::SceneObject* original, int initialSize) : m_Original(original) {
  std::vector<engine::Ref<engine::SceneObject>> storage;
  // The clamp keeps a negative size from turning into a huge reservation; the loop below then
  // makes no copies.
  storage.reserve(static_cast<size_t>(std::max(initialSize, 0)));
  m_FreeInstances = decltype(m_FreeInstances)(std::move(storage));
  for (int i = 0; i < initialSize; ++i) {
    engine::SceneObject* copy = MakeCopy();
    // Without a template each further try would fail and log the same error again.
    if (!copy) break;
    copy->SetActive(false);
    m_FreeInstances.push(copy);
  }
}

Pooler::Pooler(Pooler&& other) noexcept
    : m_FreeInstances(std::move(other.m_FreeInstances)), m_Original(std::move(other.m_Original)) {
  other.m_FreeInstances = {};
}

Pooler& Pooler::operator=(Pooler&& other) noexcept {
  if (this != &other) {
    m_FreeInstances = std::move(other.m_FreeInstances);
    m_Original = std::move(other.m_Original);
    // A container that has been moved from is in general valid but unspecified, so the source is
    // emptied explicitly.
    other.m_FreeInstances = {};
  }
  return *this;
}

engine::SceneObject* Pooler::MakeCopy() {
  if (!m_Original) {
    engine::Log::Error("The template of this pool no longer exists");
    return nullptr;
  }
  return engine::Instantiate(*m_Original);
}

engine::SceneObject* Pooler::Take() {
  // Spares that died while waiting, or are about to be destroyed, are dropped until a usable one
  // turns up: with a live copy under a dead one, the dead one is popped and the live one returned.
  while (!m_FreeInstances.empty()) {
    engine::SceneObject* top = m_FreeInstances.top().get();
    m_FreeInstances.pop();
    if (top && !top->IsDestroyPending()) return top;
  }
  // Growing is fine, but the content's amount made in advance was too small: say which one.
  if (m_Original)
    engine::Log::Warning("The pool of '" + m_Original->name() + "' ran dry; it grows by one copy");
  return MakeCopy();
}

engine::SceneObject* Pooler::Get(const engine::Vec3& position, const engine::Quat& rotation,
                                 engine::Transform* parent) {
  engine::SceneObject* obj = Take();
  if (!obj) return nullptr;
  obj->SetActive(true);
  obj->transform().SetPositionAndRotation(position, rotation);
  // Parented after placement with the world position kept, so the parent does not shift the
  // object.
  obj->transform().SetParent(parent, true);
  return obj;
}

engine::SceneObject* Pooler::Get(const engine::Vec3& position, engine::Transform* parent) {
  engine::SceneObject* obj = Take();
  if (!obj) return nullptr;
  obj->SetActive(true);
  obj->transform().SetPosition(position);
  obj->transform().SetParent(parent, true);
  return obj;
}

engine::SceneObject* Pooler::Get(const engine::Vec3& position, const engine::Quat& rotation) {
  engine::SceneObject* obj = Take();
  if (!obj) return nullptr;
  obj->SetActive(true);
  obj->transform().SetPositionAndRotation(position, rotation);
  return obj;
}

engine::SceneObject* Pooler::Get() {
  return Get(engine::Vec3(0.0f), engine::IdentityRotation());
}

engine::SceneObject* Pooler::Get(engine::Transform* parent, bool worldPositionStays) {
  engine::SceneObject* obj = Take();
  if (!obj) return nullptr;
  obj->SetActive(true);
  // Only the position is reset; a reused copy keeps the rotation it was freed with.
  obj->transform().SetPosition(engine::Vec3(0.0f));
  obj->transform().SetParent(parent, worldPositionStays);
  return obj;
}

void Pooler::Free(engine::SceneObject* obj) {
  if (!obj) return;
  // Detached so that the spare does not depend on the parent it was used under.
  obj->transform().SetParent(nullptr, true);
  if (obj->activeSelf()) obj->SetActive(false);
  m_FreeInstances.push(obj);
}

// Leaves the parent and the active state as they are, so an object freed while active stays active
// as a spare.
void Pooler::FreeNotDeactivate(engine::SceneObject* obj) {
  if (!obj) return;
  m_FreeInstances.push(obj);
}

// Deactivates before detaching, the reverse of Free, and returns whether there was an object to
// take back.
bool Pooler::FreeExt(engine::SceneObject* obj) {
  if (!obj) return false;
  obj->SetActive(false);
  obj->transform().SetParent(nullptr, true);
  m_FreeInstances.push(obj);
  return true;
}

void Pooler::Destroy() {
  while (!m_FreeInstances.empty()) {
    engine::Destroy(m_FreeInstances.top().get());
    m_FreeInstances.pop();
  }
}

void Pooler::DestroyForEditor() {
  while (!m_FreeInstances.empty()) {
    // DestroyImmediate takes a reference, so a spare that is already gone is popped without the
    // call.
    if (engine::SceneObject* obj = m_FreeInstances.top().get()) engine::DestroyImmediate(*obj);
    m_FreeInstances.pop();
  }
}
