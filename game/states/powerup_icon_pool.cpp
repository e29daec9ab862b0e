/*
 * Looks the icon pool up in the registry by name on each call and keeps no pointer in between, so
 * a missing registry or pool just leaves nothing to destroy.
 */
#include "game/states/powerup_icon_pool.h"

#include "game/frame/pool_manager.h"

namespace PowerupIconPool {

Pooler* Find() {
  PoolManager* registry = PoolManager::Instance();
  if (!registry) return nullptr;
  auto it = registry->PoolCollection().find(k_Name);
  return it == registry->PoolCollection().end() ? nullptr : &it->second;
}

void DestroySpares() {
  if (Pooler* pool = Find()) pool->Destroy();
}

}  // namespace PowerupIconPool
