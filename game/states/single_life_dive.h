#pragma once
// SingleLifeDive: a run in which the character never has more than one life, and whose death
// leads straight back to the loadout, with nothing credited.

#include "game/states/modifier.h"

class SingleLifeDive : public Modifier {
 public:
  void OnRunStart(GameStateDive& state) override;
  void OnRunTick(GameStateDive& state) override;
  bool OnRunEnd(GameStateDive& state) override;
};
