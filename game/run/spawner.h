#pragma once
// Makes a copy of a random enemy template at its own place after a delay and then at a fixed
// interval, and starts the particle effects below it each time. (Level content.)

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class Spawner : public engine::Component {
  NIMBORA_COMPONENT(Spawner)
 public:
  float spawnTime = 5.0f;
  float spawnDelay = 3.0f;
  std::vector<engine::Ref<engine::SceneObject>> enemies;

  void Spawn();

  void Start() override;
  static void Reflect(engine::TypeBuilder<Spawner>& t);

 private:
  engine::Routine SpawnRepeating();
};
