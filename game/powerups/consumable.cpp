#include "game/powerups/consumable.h"

void Consumable::Reflect(engine::TypeBuilder<Consumable>& t) {
  t.Field("duration", &Consumable::duration).Field("canBeSpawned", &Consumable::canBeSpawned);
}

NIMBORA_REGISTER_COMPONENT(Consumable, "Consumable", engine::Component)
