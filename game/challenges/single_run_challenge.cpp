/*
 * Copies the distance of the current run into the progress on every update, so the progress
 * follows the run and does not add up.
 */
#include "game/challenges/single_run_challenge.h"

#include "game/run/level_manager_dive.h"

std::string SingleRunChallenge::GetChallengeDesc() const {
  return "Dive " + IntegerText(max) + "m in a single dive";
}

void SingleRunChallenge::Start(LevelManagerDive&) {
  progress = 0.0f;
}

void SingleRunChallenge::Update(LevelManagerDive& manager) {
  progress = manager.WorldDistance();
}
