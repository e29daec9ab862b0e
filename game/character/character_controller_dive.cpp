#include "game/character/character_controller_dive.h"

void CharacterControllerDive::Init() {
  m_CurrentLife = maxLife;
}

void CharacterControllerDive::Reflect(engine::TypeBuilder<CharacterControllerDive>& t) {
  t.Field("characterSlot", &CharacterControllerDive::characterSlot)
      .Field("maxLife", &CharacterControllerDive::maxLife);
}

NIMBORA_REGISTER_COMPONENT(CharacterControllerDive, "CharacterControllerDive", engine::Component)
