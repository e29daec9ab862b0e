#include "game/powerups/invincibility.h"

#include "game/character/character_collider.h"
#include "game/character/i_character_controller_input.h"

void Invincibility::Started(ICharacterControllerInput& c) {
  Consumable::Started(c);
  if (CharacterCollider* collider = c.CharacterCollider()) {
    collider->SetInvincible(duration);
    // Held from the first frame: a hit's window ending before the first tick must not clear it.
    collider->SetInvincibleExplicit(true);
  }
}

void Invincibility::Tick(ICharacterControllerInput& c) {
  Consumable::Tick(c);
  // Repeated each tick, so the flag comes back if something else clears it.
  if (CharacterCollider* collider = c.CharacterCollider()) collider->SetInvincibleExplicit(true);
}

void Invincibility::Ended(ICharacterControllerInput& c) {
  Consumable::Ended(c);
  if (CharacterCollider* collider = c.CharacterCollider()) collider->SetInvincibleExplicit(false);
}

NIMBORA_REGISTER_COMPONENT(Invincibility, "Invincibility", Consumable)
