#include "game/character/character.h"

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  t.Field("characterName", &Character::characterName)
      .Field("characterID", &Character::characterID)
      .Field("cost", &Character::cost)
      .Field("premiumCost", &Character::premiumCost)
      .Field("theDive", &Character::theDive)
      .Field("newAccessoriesSys", &Character::newAccessoriesSys)
      .Field("accessories", &Character::accessories)
      .Field("bodyParts", &Character::bodyParts)
      .Field("rigidbodys", &Character::rigidbodys)
      .Field("animator", &Character::animator)
      .Field("childAnimator", &Character::childAnimator)
      .Field("icon", &Character::icon)
      .Field("jumpSound", &Character::jumpSound)
      .Field("hitSound", &Character::hitSound)
      .Field("deathSound", &Character::deathSound)
      .Field("prevParentInt", &Character::prevParentInt);
}

void Character::SetupAccesory(int) {}

NIMBORA_REGISTER_COMPONENT(Character, "Character", engine::Component)
