/*
 * Holds the life count down to one on each tick, and ends the run by going to the loadout itself.
 */
#include "game/states/single_life_dive.h"

#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"
#include "game/states/game_state_dive.h"

void SingleLifeDive::OnRunStart(GameStateDive&) {}

void SingleLifeDive::OnRunTick(GameStateDive& state) {
  LevelManagerDive* run = state.levelManager.get();
  CharacterControllerDive* controller = run ? run->characterController.get() : nullptr;
  // Only a count above one is lowered; zero stays zero, so a death is not undone.
  if (controller && controller->CurrentLife() > 1) controller->SetCurrentLife(1);
}

bool SingleLifeDive::OnRunEnd(GameStateDive& state) {
  state.QuitToLoadout();
  // False stops the normal end from following the quit above.
  return false;
}
