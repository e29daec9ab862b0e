#pragma once
// A halo or a premium coin: a pickup on the COIN layer that the character's collision handler
// collects and counts by this flag. The coin magnet pulls ordinary coins only.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class Coin : public engine::Component {
  NIMBORA_COMPONENT(Coin)
 public:
  bool isPremium = false;

  static void Reflect(engine::TypeBuilder<Coin>& t) { t.Field("isPremium", &Coin::isPremium); }
};
