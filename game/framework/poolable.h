#pragma once
// Poolable: marks an object template as one whose copies come from the framework pool manager,
// and tells each copy which pool it belongs to so that it can go back there.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/framework/pool.h"

namespace RuraDARizoravor::Experemental::Utilities {

class Poolable : public engine::Component {
  NIMBORA_COMPONENT(Poolable)
 public:
  int initialPoolCapacity = 10;
  // The pool this copy was taken from; null on templates and on copies made outside a pool.
  Pool<Poolable>* pool = nullptr;

  // Moves this copy under the pool manager's object and gives it back to its pool.
  virtual void Repool();

  // Gives obj back to its pool when it has one and the pool manager exists; destroys it otherwise.
  static void TryPool(engine::SceneObject* obj);
  // A copy of original: from the pool manager when original is poolable and the manager exists,
  // otherwise a plain copy. Pooled copies are active and still under the manager's object.
  static engine::SceneObject* TryGetPoolable(const engine::SceneObject* original);
  template <class T>
  static T* TryGetPoolable(const engine::SceneObject* original) {
    engine::SceneObject* copy = TryGetPoolable(original);
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  static void Reflect(engine::TypeBuilder<Poolable>& t);
};

}  // namespace RuraDARizoravor::Experemental::Utilities
