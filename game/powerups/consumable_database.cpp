/*
 * Checks the authored list of power-ups and turns it into one process-wide map by type. The map
 * and the loaded flag are static, so the first successful load serves later lookups, whichever
 * catalogue object made it.
 */
#include "game/powerups/consumable_database.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/reflect/content_error.h"

void ConsumableDatabase::Validate() const {
  for (size_t i = 0; i < consumbales.size(); ++i) {
    const std::string field = "consumbales[" + std::to_string(i) + "]";
    const Consumable* consumable = consumbales[i].get();
    if (!consumable) throw engine::ContentError("", "ConsumableDatabase", field, "no power-up is set");
    // Only earlier entries are compared, so the later of two equals is reported: types 1, 3, 1
    // raise the error at index 2 and name index 0.
    for (size_t j = 0; j < i; ++j)
      if (const Consumable* earlier = consumbales[j].get();
          earlier && earlier->GetConsumableType() == consumable->GetConsumableType())
        throw engine::ContentError("", consumable->sceneObject().Path(), field,
                                   "repeats the type of consumbales[" + std::to_string(j) + "] (" +
                                       consumable->GetConsumableName() + "): each type may appear once");
  }
}

void ConsumableDatabase::Load() {
  if (s_loaded) return;
  Validate();
  // Set after the check, so a refused catalogue stays unloaded and a later call tries again.
  s_loaded = true;
  for (const engine::Ref<Consumable>& consumable : consumbales)
    _consumablesDict.emplace(consumable->GetConsumableType(), consumable);
}

Consumable* ConsumableDatabase::GetConsumbale(ConsumableType type) {
  auto it = _consumablesDict.find(type);
  return it == _consumablesDict.end() ? nullptr : it->second.get();
}

void ConsumableDatabase::ResetForTests() {
  s_loaded = false;
  _consumablesDict.clear();
}
