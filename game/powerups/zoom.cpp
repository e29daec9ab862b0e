/*
 * Shrinks the character's collider object while the power-up runs and restores the saved scale at
 * the end. Both changes share one helper, which switches the bodies off before resizing and
 * notifies the collider last.
 */
#include "game/powerups/zoom.h"

#include "engine/physics/rigidbody2d.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/i_character_controller_input.h"

void Zoom::Started(ICharacterControllerInput& c) {
  Consumable::Started(c);
  CharacterCollider* collider = c.CharacterCollider();
  if (!collider) return;
  // Kept so that the end needs no multiplying back. Dividing by 1.25 leaves 0.8 of it: 2 becomes
  // 1.6.
  origScale = collider->transform().localScale();
  Rescale(c, origScale / k_Shrink);
}

void Zoom::Ended(ICharacterControllerInput& c) {
  Consumable::Ended(c);
  Rescale(c, origScale);
}

void Zoom::Rescale(ICharacterControllerInput& c, const engine::Vec3& scale) {
  CharacterCollider* collider = c.CharacterCollider();
  if (!collider) return;
  if (const ::Character* character = c.Character())
    for (const engine::Ref<engine::Rigidbody2D>& body : character->rigidbodys)
      if (body) body->simulated = false;
  collider->transform().SetLocalScale(scale);
  collider->Zoom();
}

NIMBORA_REGISTER_COMPONENT(Zoom, "Zoom", Consumable)
