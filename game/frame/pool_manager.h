#pragma once
// PoolManager: the process-wide registry of named Poolers that the run's pickups, level parts
// and power-up icons are taken from. Emptying it destroys no copies.

#include <map>
#include <memory>
#include <string>

#include "game/frame/pooler.h"

class PoolManager {
 public:
  // Makes the registry unless it exists already.
  static void Create();
  static PoolManager* Instance() { return instance.get(); }
  // Drops the registry and every pool in it, so that tests start from nothing.
  static void ResetForTests() { instance.reset(); }

  // Adds a pool of initialSize copies under objectName. A name already taken is refused with an
  // error and keeps its first pool; no copies are made for the refused one.
  void CreatePool(const std::string& objectName, engine::SceneObject* original, int initialSize);
  std::map<std::string, Pooler>& PoolCollection() { return poolCollection; }

 private:
  static inline std::unique_ptr<PoolManager> instance;
  std::map<std::string, Pooler> poolCollection;
};
