#pragma once
// Object: the identity shared by scene objects and components, and Ref<T>, the weak reference
// that every field naming another object uses. A Ref reads as empty once its target has been
// destroyed, so "does the icon still exist" is a question with an answer, never a dangling pointer.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; the object clears it when it is destroyed.
struct ObjectHandle {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return m_instanceId; }
  const std::shared_ptr<ObjectHandle>& Handle() const { return m_handle; }
  // A name for logs and error messages: an object's path, or "Object/Type" for a component.
  virtual std::string DisplayName() const = 0;

  // True from the end-of-frame destruction on (the object is then about to be freed).
  bool IsDestroyed() const { return m_handle->target == nullptr; }
  // True once Destroy has been asked for; the object lives until the end of the frame.
  bool IsDestroyPending() const { return m_destroyPending; }

 protected:
  friend class Engine;
  void ClearHandle() { m_handle->target = nullptr; }
  bool m_destroyPending = false;

 private:
  std::shared_ptr<ObjectHandle> m_handle;
  uint64_t m_instanceId;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: a raw pointer converts to a reference naturally
    if (target) m_handle = static_cast<const Object*>(target)->Handle();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!m_handle || !m_handle->target) return nullptr;
    return static_cast<T*>(m_handle->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { m_handle.reset(); }

 private:
  std::shared_ptr<ObjectHandle> m_handle;
};

}  // namespace engine
