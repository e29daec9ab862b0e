/*
 * Starts the run's countdown through the linked run manager, or through the current instance when
 * none is linked. With neither, it logs an error and starts nothing.
 */
#include "game/powerups/select_power_ups.h"

#include "engine/core/log.h"
#include "game/run/level_manager_dive.h"

void SelectPowerUps::StartLevel() {
  LevelManagerDive* run = levelManager ? levelManager.get() : LevelManagerDive::Instance();
  if (!run) {
    engine::Log::Error("No run manager to start the countdown of", this);
    return;
  }
  run->StartCountdown();
}

void SelectPowerUps::Reflect(engine::TypeBuilder<SelectPowerUps>& t) {
  t.Field("levelManager", &SelectPowerUps::levelManager).Op("StartLevel", &SelectPowerUps::StartLevel);
}

NIMBORA_REGISTER_COMPONENT(SelectPowerUps, "SelectPowerUps", engine::Component)
