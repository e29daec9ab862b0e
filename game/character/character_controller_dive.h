#pragma once
// The player's character controller: steers the character and keeps what it collects in a run.
// (So far only the run's coin count that challenges read; steering comes with the run.)

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class CharacterControllerDive : public engine::Component {
  NIMBORA_COMPONENT(CharacterControllerDive)
 public:
  // Coins (halos) collected in the current run; reset when a fresh run begins.
  int Coins() const { return m_Coins; }
  void SetCoins(int coins) { m_Coins = coins; }

 private:
  int m_Coins = 0;
};
