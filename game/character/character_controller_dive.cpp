/*
 * Fills the lives at the start and links the controller to its run manager; coins and premium
 * coins are left as they are.
 */
#include "game/character/character_controller_dive.h"

#include "game/run/level_manager_dive.h"

void CharacterControllerDive::Init() {
  // Until this has run, the current life is 0 whatever maxLife says.
  m_CurrentLife = maxLife;
}

// ---- Stand-in for the run states (see the header).
LevelManagerDive* CharacterControllerDive::LevelManager() const {
  return levelManager.get();
}

void CharacterControllerDive::SetLevelManager(LevelManagerDive* value) {
  levelManager = value;
}
// ---- End of the stand-in.

void CharacterControllerDive::Reflect(engine::TypeBuilder<CharacterControllerDive>& t) {
  t.Field("characterSlot", &CharacterControllerDive::characterSlot)
      .Field("maxLife", &CharacterControllerDive::maxLife);
}

NIMBORA_REGISTER_COMPONENT(CharacterControllerDive, "CharacterControllerDive", engine::Component)
