#pragma once
// The score doubler: while it runs, the run's multiplier is doubled through the run manager's
// chain of multiplier modifiers.

#include "game/powerups/consumable.h"
#include "game/run/multiplier_modifier.h"

class LevelManagerDive;

class Score2Multiplier : public Consumable {
  NIMBORA_COMPONENT(Score2Multiplier)
 public:
  ConsumableType GetConsumableType() const override { return ConsumableType::SCORE_MULTIPLAYER; }
  std::string GetConsumableName() const override { return "x2 Score"; }
  int GetCost() const override { return 500; }
  int GetPremiumCost() const override { return 0; }
  void Started(ICharacterControllerInput& c) override;
  void Ended(ICharacterControllerInput& c) override;

  int MultiplyModify(int multi) const { return multi * 2; }

  static void Reflect(engine::TypeBuilder<Score2Multiplier>&) {}

 private:
  engine::Ref<LevelManagerDive> m_Run;  // the run whose chain holds the modifier
  MultiplierModifierChain::Id m_Modifier = 0;
};
