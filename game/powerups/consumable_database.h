#pragma once
// The power-up catalogue: one power-up object (a template carrying its Consumable) per type.
// Loading builds the process-wide map by type once; the run's pickup spawner reads the array.

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "game/powerups/consumable.h"

class ConsumableDatabase {
 public:
  std::vector<engine::Ref<Consumable>> consumbales;

  // Builds the process-wide map from the catalogue, once. A catalogue that Validate refuses
  // builds nothing and raises its ContentError.
  void Load();
  // Raises ContentError naming the entry when one is not set or repeats a type before it.
  void Validate() const;
  static bool IsLoaded() { return s_loaded; }
  // The catalogue's power-up of that type; null when the type is not in the map.
  static Consumable* GetConsumbale(ConsumableType type);
  // Forgets the map, so that tests start from nothing.
  static void ResetForTests();

  static void Reflect(engine::TypeBuilder<ConsumableDatabase>& t) {
    t.Field("consumbales", &ConsumableDatabase::consumbales);
  }

 private:
  static inline bool s_loaded = false;
  static inline std::map<ConsumableType, engine::Ref<Consumable>> _consumablesDict;
};
