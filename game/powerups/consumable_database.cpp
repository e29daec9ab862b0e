#include "game/powerups/consumable_database.h"

#include <string>

#include "engine/core/log.h"

void ConsumableDatabase::Load() {
  if (s_loaded) return;
  s_loaded = true;
  for (const engine::Ref<Consumable>& consumable : consumbales) {
    if (!consumable) continue;
    const ConsumableType type = consumable->GetConsumableType();
    if (!_consumablesDict.emplace(type, consumable).second)
      engine::Log::Error("The power-up catalogue holds type " + std::to_string(static_cast<int>(type)) +
                         " twice; the first one is kept");
  }
}

Consumable* ConsumableDatabase::GetConsumbale(ConsumableType type) {
  auto it = _consumablesDict.find(type);
  return it == _consumablesDict.end() ? nullptr : it->second.get();
}

void ConsumableDatabase::ResetForTests() {
  s_loaded = false;
  _consumablesDict.clear();
}
