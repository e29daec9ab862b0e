#pragma once
// The zoom: the character shrinks to 80 % while it runs and returns to its exact scale after;
// its bodies rest a moment around each change so that the joints settle at the new size.

#include "engine/core/math.h"
#include "game/powerups/consumable.h"

class Zoom : public Consumable {
  NIMBORA_COMPONENT(Zoom)
 public:
  static constexpr float k_Shrink = 1.25f;

  engine::Vec3 origScale{1.0f};

  ConsumableType GetConsumableType() const override { return ConsumableType::ZOOM; }
  std::string GetConsumableName() const override { return "Zoom"; }
  int GetCost() const override { return 450; }
  int GetPremiumCost() const override { return 0; }
  void Started(ICharacterControllerInput& c) override;
  void Ended(ICharacterControllerInput& c) override;

  static void Reflect(engine::TypeBuilder<Zoom>&) {}

 private:
  void Rescale(ICharacterControllerInput& c, const engine::Vec3& scale);
};
