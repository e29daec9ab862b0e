/*
 * Keeps the best multiplier seen in a run as the progress; a later drop does not lower it, and a
 * fresh run starts again from 0.
 */
#include "game/challenges/multiplier_challenge.h"

#include "game/run/level_manager_dive.h"

std::string MultiplierChallenge::GetChallengeDesc() const {
  return "Reach a x" + IntegerText(max) + " multiplier";
}

void MultiplierChallenge::Start(LevelManagerDive&) {
  progress = 0.0f;
}

void MultiplierChallenge::Update(LevelManagerDive& manager) {
  const float multiplier = static_cast<float>(manager.Multiplier());
  if (multiplier > progress) progress = multiplier;
}
