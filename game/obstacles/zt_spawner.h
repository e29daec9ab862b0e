#pragma once
// Sends a flying object (the swan) across the shaft once the run is fast: the first flight of a
// run waits for speed, later ones follow after a random wait at the side it reached.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class LevelManagerDive;

class ZtSpawner : public engine::Component {
  NIMBORA_COMPONENT(ZtSpawner)
 public:
  static constexpr int kSpawnPoints = 4;
  static constexpr float kFirstFlySpeed = 25.0f;
  static constexpr float kSideX = 20.0f;      // the shaft's sides are at -20 and +20
  static constexpr float kSideMargin = 2.0f;  // a swan this close to a side has crossed

  engine::Ref<engine::SceneObject> swan;
  std::vector<engine::Ref<engine::SceneObject>> spawnPoint;  // 0 and 2 fly left, 1 and 3 right
  int randomNumber = 0;
  float spawnMin = 2.0f;
  float spawnMax = 6.0f;
  float timer = 0.0f;
  // Shared by every spawner: the swan's own movers read the direction and the run's speed.
  static inline bool firstFly = true;
  static inline float speedLevel = 0.0f;
  // Empty: the run manager of the scene.
  engine::Ref<LevelManagerDive> levelManager;

  static int MoveDirection() { return s_MoveDirection; }

  void Fly();
  // Throws a ContentError naming the object and the field when the spawner cannot be built.
  void Validate() const;

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<ZtSpawner>& t);

 private:
  LevelManagerDive* RunManager() const;
  bool AtASide() const;

  static inline int s_MoveDirection = 1;
};
