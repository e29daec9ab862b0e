#pragma once
// A halo or a premium coin: a pickup on the COIN layer that the character's collision handler
// collects and counts by this flag. The coin magnet pulls ordinary coins only.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class Coin : public engine::Component {
  NIMBORA_COMPONENT(Coin)
 public:
  bool isPremium = false;

  // Changes each time the coin is disabled (back to its pool, or hidden), so that a holder of
  // the coin can tell a later placement of the same object from the one it knew.
  uint32_t placement() const { return m_Placement; }

  void OnDisable() override { ++m_Placement; }

  static void Reflect(engine::TypeBuilder<Coin>& t) { t.Field("isPremium", &Coin::isPremium); }

 private:
  uint32_t m_Placement = 0;
};
