#pragma once
// Consumable: the base of the power-ups. The run's pickup spawner reads whether a kind may be
// placed and its type; what a power-up does while it runs comes with the power-ups themselves.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "game/powerups/consumable_type.h"

class Consumable : public engine::Component {
  NIMBORA_COMPONENT(Consumable)
 public:
  float duration = 0.0f;
  bool canBeSpawned = true;  // the pickup spawner may place this kind

  virtual ConsumableType GetConsumableType() const = 0;

  static void Reflect(engine::TypeBuilder<Consumable>& t);
};
