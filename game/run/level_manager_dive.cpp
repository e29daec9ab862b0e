#include "game/run/level_manager_dive.h"

#include "game/character/character_controller_dive.h"

void LevelManagerDive::Awake() {
  s_Instance = this;
}

void LevelManagerDive::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

void LevelManagerDive::Reflect(engine::TypeBuilder<LevelManagerDive>& t) {
  t.Field("characterController", &LevelManagerDive::characterController)
      .Field("minSpeed", &LevelManagerDive::minSpeed)
      .Field("maxSpeed", &LevelManagerDive::maxSpeed)
      .Field("speedStep", &LevelManagerDive::speedStep);
}

NIMBORA_REGISTER_COMPONENT(LevelManagerDive, "LevelManagerDive", engine::Component)
