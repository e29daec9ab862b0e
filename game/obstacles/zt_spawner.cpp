/*
 * Launches the swan from a random start point and hides it once it reaches a side, then relaunches
 * it after a random wait. Update reads the run's speed, publishes it in speedLevel and decides
 * when to call Fly; Fly sets the direction that MoveDirection reports. The firstFly flag, shared
 * between spawners, holds the first flight back until the run is fast enough.
 */
#include "game/obstacles/zt_spawner.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/obstacles/obstacle_content.h"
#include "game/run/level_manager_dive.h"

void ZtSpawner::Validate() const {
  RequireSet(*this, "swan", swan);
  RequireEntries(*this, "spawnPoint", spawnPoint, kSpawnPoints, "the start points of a flight");
}

void ZtSpawner::Awake() {
  Validate();
}

LevelManagerDive* ZtSpawner::RunManager() const {
  return levelManager ? levelManager.get() : LevelManagerDive::Instance();
}

bool ZtSpawner::AtASide() const {
  const float x = swan->transform().position().x;
  // With the margin of 2, x = -19 and x = 21 count as at a side, but 17.5 does not.
  return std::abs(x + kSideX) <= kSideMargin || std::abs(x - kSideX) <= kSideMargin;
}

void ZtSpawner::Update() {
  if (!swan) return;
  const LevelManagerDive* run = RunManager();
  const float speed = run ? run->Speed() : 0.0f;
  // A fresh draw every frame lands within one frame time of spawnMax with a chance proportional
  // to the frame time, so the wait at a side does not depend on the frame rate.
  timer = engine::Random::Range(spawnMin, spawnMax) + engine::Time::DeltaTime();
  speedLevel = speed;
  if (speed > kFirstFlySpeed && firstFly) Fly();
  if (AtASide()) {
    swan->SetActive(false);
    // With the defaults 2 and 6 and a 0.02 second frame, the draw must reach 5.98, a chance of
    // 0.02 / 4 = 0.005 per frame, or a mean wait of about 4 seconds.
    if (spawnMax <= timer) Fly();
  }
  // This comes last so that a stopped run hides even a swan launched in this same update, and
  // re-arms the first flight.
  if (!run || !run->IsMoving()) {
    firstFly = true;
    swan->SetActive(false);
  }
}

void ZtSpawner::Fly() {
  if (!swan || spawnPoint.size() < kSpawnPoints) return;
  randomNumber = engine::Random::Range(0, kSpawnPoints);
  // The parity of the start point sets the direction: point 3 gives 1, point 2 gives -1.
  s_MoveDirection = randomNumber % 2 == 1 ? 1 : -1;
  if (const engine::SceneObject* start = spawnPoint[static_cast<size_t>(randomNumber)].get())
    swan->transform().SetPosition(start->transform().position());
  swan->SetActive(true);
  firstFly = false;
}

void ZtSpawner::Reflect(engine::TypeBuilder<ZtSpawner>& t) {
  t.Field("swan", &ZtSpawner::swan)
      .Field("spawnPoint", &ZtSpawner::spawnPoint)
      .Field("randomNumber", &ZtSpawner::randomNumber)
      .Field("spawnMin", &ZtSpawner::spawnMin)
      .Field("spawnMax", &ZtSpawner::spawnMax)
      .Field("timer", &ZtSpawner::timer)
      .Field("levelManager", &ZtSpawner::levelManager)
      .Op("Fly", &ZtSpawner::Fly);
}

NIMBORA_REGISTER_COMPONENT(ZtSpawner, "ZtSpawner", engine::Component)
