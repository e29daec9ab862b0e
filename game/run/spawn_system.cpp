/*
 * Links an event to a random activation: Init must run before firing the event has any effect, and
 * each firing then switches on one inactive item.
 */
#include "game/run/spawn_system.h"

#include <algorithm>

#include "engine/core/random.h"

void SpawnSystem::Init() {
  // A fresh event drops earlier listeners, so a second Init does not activate two items per
  // firing.
  endPont = engine::Event<>();
  endPont.AddListener([this] { LevelPartInstance(); });
}

void SpawnSystem::LevelPartInstance() {
  // The draw below only ends when an inactive item exists.
  const bool anyInactive = std::any_of(spawnItems.begin(), spawnItems.end(),
                                       [](const auto& item) { return item && !item->activeSelf(); });
  if (!anyInactive) return;
  int index;
  // Redraws on missing or active items, which leaves the remaining ones equally likely.
  do {
    index = engine::Random::Range(0, static_cast<int>(spawnItems.size()));
  } while (!spawnItems[static_cast<size_t>(index)] || spawnItems[static_cast<size_t>(index)]->activeSelf());
  levelPart = index;
  spawnItems[static_cast<size_t>(index)]->SetActive(true);
}

void SpawnSystem::Reflect(engine::TypeBuilder<SpawnSystem>& t) {
  t.Field("spawnItems", &SpawnSystem::spawnItems)
      .Field("levelPart", &SpawnSystem::levelPart)
      .Op("Init", &SpawnSystem::Init)
      .Op("LevelPartInstance", &SpawnSystem::LevelPartInstance);
}

NIMBORA_REGISTER_COMPONENT(SpawnSystem, "SpawnSystem", engine::Component)
