/*
 * Grants a life and stops the bleeding, or pays coins at the cap.
 */
#include "game/powerups/extra_life.h"

#include "game/character/i_character_controller_input.h"

bool ExtraLife::CanBeUsed(ICharacterControllerInput& c) {
  return c.CurrentLife() != c.MaxLife();
}

void ExtraLife::Started(ICharacterControllerInput& c) {
  Consumable::Started(c);
  // With 2 lives the character gets a third; with 3 it gets 10 coins.
  if (c.CurrentLife() >= k_MaxLives) {
    c.SetCoins(c.Coins() + k_CoinValue);
    return;
  }
  c.SetCurrentLife(c.CurrentLife() + 1);
  c.SetBleeding(0.0f);
}

NIMBORA_REGISTER_COMPONENT(ExtraLife, "ExtraLife", Consumable)
