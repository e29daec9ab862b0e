/*
 * Switches on prepared copies in list order, one for each call of Activate, and does nothing once
 * none is left inactive.
 */
#include "game/run/spawn_script.h"

#include <algorithm>

void SpawnScript::Activate() {
  // max turns a negative poolSize into 0 before the cast, which would otherwise make it huge.
  const size_t n = std::min(Obstacle.size(), static_cast<size_t>(std::max(poolSize, 0)));
  for (size_t i = 0; i < n; ++i) {
    engine::SceneObject* copy = Obstacle[i].get();
    if (copy && !copy->activeInHierarchy()) {
      copy->SetActive(true);
      return;
    }
  }
}

void SpawnScript::Reflect(engine::TypeBuilder<SpawnScript>& t) {
  t.Field("obj", &SpawnScript::obj)
      .Field("objectSpeed", &SpawnScript::objectSpeed)
      .Field("poolSize", &SpawnScript::poolSize)
      .Field("time", &SpawnScript::time)
      .Field("Obstacle", &SpawnScript::Obstacle)
      .Field("spawnAngleR", &SpawnScript::spawnAngleR)
      .Op("Activate", &SpawnScript::Activate);
}

NIMBORA_REGISTER_COMPONENT(SpawnScript, "SpawnScript", engine::Component)
