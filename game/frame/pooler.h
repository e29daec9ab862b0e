#pragma once
// Pooler: the spare copies of one object template, kept on a stack. Taking pops the last one
// freed (or makes a new copy when none is spare); freeing pushes, whatever the object's origin.
// It cannot be copied: two copies would hand out the same spare object. Moving hands the spares
// over and leaves the source empty, with no template.

#include <stack>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

class Pooler {
 public:
  Pooler(engine::SceneObject* original, int initialSize);
  Pooler(const Pooler&) = delete;
  Pooler& operator=(const Pooler&) = delete;
  Pooler(Pooler&& other) noexcept;
  Pooler& operator=(Pooler&& other) noexcept;

  engine::SceneObject* Get(const engine::Vec3& position, const engine::Quat& rotation,
                           engine::Transform* parent);
  engine::SceneObject* Get(const engine::Vec3& position, engine::Transform* parent);
  engine::SceneObject* Get(const engine::Vec3& position, const engine::Quat& rotation);
  engine::SceneObject* Get();
  engine::SceneObject* Get(engine::Transform* parent, bool worldPositionStays);

  void Free(engine::SceneObject* obj);
  void FreeNotDeactivate(engine::SceneObject* obj);
  bool FreeExt(engine::SceneObject* obj);

  // Destroys the spare copies (at the end of the frame); the copies that are out stay.
  void Destroy();
  // As Destroy, at once.
  void DestroyForEditor();

  size_t FreeCount() const { return m_FreeInstances.size(); }
  // Visits the spare copies still alive, for tools that take stock of the pools.
  template <class Visit>
  void ForEachFree(Visit visit) const {
    struct Open : decltype(m_FreeInstances) {
      static const auto& Of(const decltype(m_FreeInstances)& stack) { return stack.*(&Open::c); }
    };
    for (const engine::Ref<engine::SceneObject>& copy : Open::Of(m_FreeInstances))
      if (copy) visit(*copy);
  }

 private:
  // Pops the top spare copy, or makes a new one. Null only when the template is gone.
  engine::SceneObject* Take();
  engine::SceneObject* MakeCopy();

  // Weak references: a spare copy may be destroyed with its scene while it waits here.
  std::stack<engine::Ref<engine::SceneObject>, std::vector<engine::Ref<engine::SceneObject>>> m_FreeInstances;
  engine::Ref<engine::SceneObject> m_Original;
};
