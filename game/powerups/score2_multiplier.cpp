/*
 * Holds a doubling function in the run's multiplier chain while active. The stored id also tells
 * whether one is in place, 0 meaning none.
 */
#include "game/powerups/score2_multiplier.h"

#include "game/character/i_character_controller_input.h"
#include "game/run/level_manager_dive.h"

void Score2Multiplier::Started(ICharacterControllerInput& c) {
  Consumable::Started(c);
  m_SinceStart = 0.0f;
  LevelManagerDive* run = c.LevelManager();
  if (!run) return;
  // A second entry would turn 3 into 12, and its id would overwrite the one needed to remove the
  // first.
  if (m_Modifier != 0) return;  // a restart keeps the one modifier it added
  m_Run = run;
  m_Modifier = run->modifyMultiply.Add([this](int multi) { return MultiplyModify(multi); });
}

void Score2Multiplier::Ended(ICharacterControllerInput& c) {
  Consumable::Ended(c);
  if (LevelManagerDive* run = m_Run.get(); run && m_Modifier != 0) run->modifyMultiply.Remove(m_Modifier);
  m_Modifier = 0;
  m_Run.reset();
}

NIMBORA_REGISTER_COMPONENT(Score2Multiplier, "Score2Multiplier", Consumable)
