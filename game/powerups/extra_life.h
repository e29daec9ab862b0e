#pragma once
// The extra life: one more life and the damage healed; at full lives a pickup pays halos instead,
// and a held one cannot be used.

#include "game/powerups/consumable.h"

class ExtraLife : public Consumable {
  NIMBORA_COMPONENT(ExtraLife)
 public:
  static constexpr int k_MaxLives = 3;
  static constexpr int k_CoinValue = 10;

  ConsumableType GetConsumableType() const override { return ConsumableType::EXTRALIFE; }
  std::string GetConsumableName() const override { return "Life"; }
  int GetCost() const override { return 750; }
  int GetPremiumCost() const override { return 0; }
  bool CanBeUsed(ICharacterControllerInput& c) override;
  void Started(ICharacterControllerInput& c) override;

  static void Reflect(engine::TypeBuilder<ExtraLife>&) {}
};
