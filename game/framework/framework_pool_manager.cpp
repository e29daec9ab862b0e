/*
 * Hands out copies of templates from one pool per template and takes them back. GetPoolable finds
 * or creates the pool by the template's address and marks the copy with it; ReturnPoolable needs
 * only that mark to find the way back. Start prepares the listed pools in advance, and OnDestroy
 * clears the marks before the pools go.
 */
#include "game/framework/framework_pool_manager.h"

#include "engine/core/log.h"

namespace RuraDARizoravor::Utilities {

void PoolManager::Start() {
  // A pool made by an early request is kept: its copies already point to it.
  for (const engine::Ref<Poolable>& original : poolables)
    if (original && !m_Pools.contains(original.get())) AddPool(original.get());
}

void PoolManager::OnDestroy() {
  // Copies out in other scenes may outlive their pools: they must not point to them any more.
  for (auto& [original, pool] : m_Pools)
    for (Poolable* element : pool->Elements()) element->pool = nullptr;
  // Only after the loop above, which still needs the pools to reach their elements.
  m_Pools.clear();
  Singleton<PoolManager>::OnDestroy();
}

// Call only for a template without a pool: emplace would keep the existing entry and destroy the
// new pool, leaving the returned reference dangling.
PoolManager::TemplatePool& PoolManager::AddPool(Poolable* original) {
  auto pool = std::make_unique<TemplatePool>(
      original, [this](Poolable* component) { Initialize(component); }, nullptr,
      original->initialPoolCapacity);
  TemplatePool& ref = *pool;
  // The map owns the pool through a pointer, so moving it in does not invalidate ref.
  m_Pools.emplace(original, std::move(pool));
  return ref;
}

PoolManager::Poolable* PoolManager::GetPoolable(Poolable* original) {
  if (!original) return nullptr;
  auto it = m_Pools.find(original);
  TemplatePool& pool = it != m_Pools.end() ? *it->second : AddPool(original);
  Poolable* element = pool.Get();
  element->pool = &pool;
  return element;
}

// A copy whose manager was destroyed has a null pool and ends here with an error.
void PoolManager::ReturnPoolable(Poolable* poolable) {
  if (!poolable || !poolable->pool) {
    engine::Log::Error("This object belongs to no pool", poolable);
    return;
  }
  poolable->pool->Return(poolable);
}

void PoolManager::Initialize(Poolable* component) {
  component->transform().SetParent(&transform(), false);
}

void PoolManager::Reflect(engine::TypeBuilder<PoolManager>& t) {
  t.Field("poolables", &PoolManager::poolables);
}

}  // namespace RuraDARizoravor::Utilities

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::Utilities::PoolManager, "RuraDARizoravor.Utilities.PoolManager",
                           engine::Component)
