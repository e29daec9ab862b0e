#pragma once
// Invincibility: obstacles pass through the blinking character for the power-up's duration, even
// when the short invincibility after a hit ends in between.

#include "game/powerups/consumable.h"

class Invincibility : public Consumable {
  NIMBORA_COMPONENT(Invincibility)
 public:
  ConsumableType GetConsumableType() const override { return ConsumableType::INVINCIBILITY; }
  std::string GetConsumableName() const override { return "Invincible"; }
  int GetCost() const override { return 350; }
  int GetPremiumCost() const override { return 0; }
  void Started(ICharacterControllerInput& c) override;
  void Tick(ICharacterControllerInput& c) override;
  void Ended(ICharacterControllerInput& c) override;

  static void Reflect(engine::TypeBuilder<Invincibility>&) {}
};
