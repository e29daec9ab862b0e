/*
 * Runs a routine from Start that calls Spawn over and over; Spawn is also registered as an
 * operation, so it can be run outside that rhythm.
 */
#include "game/run/spawner.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"

void Spawner::Start() {
  StartRoutine("Spawn", SpawnRepeating());
}

engine::Routine Spawner::SpawnRepeating() {
  // With the default values, spawns come about 3, 8 and 13 seconds after the start.
  co_await engine::WaitSeconds{spawnDelay};
  while (true) {
    Spawn();
    co_await engine::WaitSeconds{spawnTime};
  }
}

void Spawner::Spawn() {
  // An empty list skips the effects as well, whereas a drawn entry that is null still plays them.
  if (enemies.empty()) return;
  const engine::SceneObject* enemy =
      enemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))].get();
  if (enemy) engine::Instantiate(*enemy, transform().position(), transform().rotation());
  for (engine::ParticleSystem* effect : sceneObject().GetComponentsInChildren<engine::ParticleSystem>())
    effect->Play();
}

void Spawner::Reflect(engine::TypeBuilder<Spawner>& t) {
  t.Field("spawnTime", &Spawner::spawnTime)
      .Field("spawnDelay", &Spawner::spawnDelay)
      .Field("enemies", &Spawner::enemies)
      .Op("Spawn", &Spawner::Spawn);
}

NIMBORA_REGISTER_COMPONENT(Spawner, "Spawner", engine::Component)
