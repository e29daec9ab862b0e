/*
 * Raises the first-time level a single time and saves it; without player data it logs an error and
 * changes nothing.
 */
#include "game/frame/first_start.h"

#include "engine/core/log.h"
#include "game/data/player_data_dive.h"

void MarkFirstStart() {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Error("There is no player data to mark the first start in");
    return;
  }
  if (data->ftueLevel() != 0) return;
  data->SetFtueLevel(1);
  data->Save();
}
