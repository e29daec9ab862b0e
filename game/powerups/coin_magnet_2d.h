#pragma once
// The coin magnet: while it runs, the halos in a wide box around the character are caught and
// pulled to it by the collision handler (which goes on pulling them after the magnet ends).

#include <array>

#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "game/obstacles/collision_layers.h"
#include "game/powerups/consumable.h"

class CoinMagnet2D : public Consumable {
  NIMBORA_COMPONENT(CoinMagnet2D)
 public:
  // The full size of the box, whatever the name says.
  static constexpr engine::Vec2 k_HalfExtentsBox{60.0f, 20.0f};
  static constexpr int k_LayerMask = LayerMask(COIN);
  static constexpr float k_BoxAngle = 360.0f;

  std::array<engine::Collider2D*, 20> returnColls2d{};

  ConsumableType GetConsumableType() const override { return ConsumableType::COIN_MAG; }
  std::string GetConsumableName() const override { return "Magnet"; }
  int GetCost() const override { return 450; }
  int GetPremiumCost() const override { return 0; }
  void Tick(ICharacterControllerInput& c) override;

  static void Reflect(engine::TypeBuilder<CoinMagnet2D>&) {}
};
