/*
 * Keeps one registry for the process, made on first demand, with a single pool for each object
 * name.
 */
#include "game/frame/pool_manager.h"

#include "engine/core/log.h"

void PoolManager::Create() {
  if (!instance) instance = std::make_unique<PoolManager>();
}

void PoolManager::CreatePool(const std::string& objectName, engine::SceneObject* original, int initialSize) {
  if (poolCollection.contains(objectName)) {
    engine::Log::Error("A pool with the same name has already been added: " + objectName);
    return;
  }
  // The pooler is built inside the map from the two arguments, so no temporary has to be moved in.
  poolCollection.try_emplace(objectName, original, initialSize);
}
