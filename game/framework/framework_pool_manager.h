#pragma once
// The framework pool manager: one scene-wide pool per poolable template, from which the menus
// take their list entries. Pools for the listed templates are made at start, others on request.

#include <map>
#include <memory>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "game/framework/pool.h"
#include "game/framework/poolable.h"
#include "game/framework/singleton.h"

namespace RuraDARizoravor::Utilities {

class PoolManager : public Singleton<PoolManager> {
  NIMBORA_COMPONENT(PoolManager)
 public:
  using Poolable = Experemental::Utilities::Poolable;
  using TemplatePool = Experemental::Utilities::AutoComponentTemplatePool<Poolable>;

  std::vector<engine::Ref<Poolable>> poolables;  // templates, set in the scene

  void Start() override;
  void OnDestroy() override;

  // A copy from the template's pool (made on first request), active, with its pool set.
  Poolable* GetPoolable(Poolable* original);
  void ReturnPoolable(Poolable* poolable);
  // Every new copy starts under the manager's object, inactive.
  void Initialize(Poolable* component);

  static void Reflect(engine::TypeBuilder<PoolManager>& t);

 private:
  TemplatePool& AddPool(Poolable* original);

  std::map<const Poolable*, std::unique_ptr<TemplatePool>> m_Pools;
};

}  // namespace RuraDARizoravor::Utilities
