/*
 * Adds up halos across runs by turning the controller's running count into differences between
 * updates.
 */
#include "game/challenges/pickup_challenge.h"

#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"

std::string PickupChallenge::GetChallengeDesc() const {
  return "Pickup " + FloatText(max) + " halos";
}

void PickupChallenge::Start(LevelManagerDive&) {
  // Only the comparison value is reset; progress carries over from run to run.
  previousCoinAmount = 0;
}

void PickupChallenge::Update(LevelManagerDive& manager) {
  const CharacterControllerDive* controller = manager.characterController.get();
  if (!controller) return;
  const int coins = controller->Coins();
  // Counts of 3 and then 5 add 3 and then 2.
  progress += static_cast<float>(coins - previousCoinAmount);
  previousCoinAmount = coins;
}
