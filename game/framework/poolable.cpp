/*
 * Moves copies of poolable templates between the scene and their pools, falling back to plain
 * Instantiate and Destroy. TryGetPoolable obtains a copy and TryPool gives it up through Repool,
 * so callers need not know whether an object is pooled.
 */
#include "game/framework/poolable.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/framework/framework_pool_manager.h"

namespace RuraDARizoravor::Experemental::Utilities {

using Manager = RuraDARizoravor::Utilities::PoolManager;

void Poolable::Repool() {
  if (!pool) {
    engine::Log::Error("This object belongs to no pool and can't be repooled", this);
    return;
  }
  if (Manager* manager = Manager::Instance()) transform().SetParent(&manager->transform(), false);
  // Pool::Return throws when this copy is already available, so Repool must be called once for
  // each time it was taken.
  pool->Return(this);
}

void Poolable::TryPool(engine::SceneObject* obj) {
  if (!obj) return;
  Poolable* poolable = obj->GetComponent<Poolable>();
  // A template has a Poolable but a null pool, so passing one here destroys it.
  if (poolable && poolable->pool && Manager::InstanceExists()) {
    poolable->Repool();
  } else {
    engine::Destroy(obj);
  }
}

engine::SceneObject* Poolable::TryGetPoolable(const engine::SceneObject* original) {
  if (!original) return nullptr;
  Poolable* poolable = original->GetComponent<Poolable>();
  Manager* manager = Manager::Instance();
  if (poolable && manager) {
    Poolable* copy = manager->GetPoolable(poolable);
    return copy ? &copy->sceneObject() : nullptr;
  }
  return engine::Instantiate(*original);
}

void Poolable::Reflect(engine::TypeBuilder<Poolable>& t) {
  t.Field("initialPoolCapacity", &Poolable::initialPoolCapacity);
}

}  // namespace RuraDARizoravor::Experemental::Utilities

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::Experemental::Utilities::Poolable,
                           "RuraDARizoravor.Experemental.Utilities.Poolable", engine::Component)
