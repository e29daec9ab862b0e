/*
 * The default hooks: they leave the run alone and let its normal end follow.
 */
#include "game/states/modifier.h"

void Modifier::OnRunStart(GameStateDive&) {}

void Modifier::OnRunTick(GameStateDive&) {}

bool Modifier::OnRunEnd(GameStateDive&) {
  return true;
}
