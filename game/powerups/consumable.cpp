#include "game/powerups/consumable.h"

#include "engine/core/time.h"

// The shared start, tick and end of every power-up (sounds, effect, timing) come with the
// power-ups themselves; until then a power-up only keeps its time.
bool Consumable::CanBeUsed(ICharacterControllerInput&) {
  return true;
}

void Consumable::Started(ICharacterControllerInput&) {
  m_SinceStart = 0.0f;
  m_Active = true;
}

void Consumable::Tick(ICharacterControllerInput&) {
  m_SinceStart += engine::Time::DeltaTime();
  if (duration <= m_SinceStart) m_Active = false;
}

void Consumable::Ended(ICharacterControllerInput&) {}

void Consumable::Reflect(engine::TypeBuilder<Consumable>& t) {
  t.Field("duration", &Consumable::duration)
      .Field("icon", &Consumable::icon)
      .Field("activatedSound", &Consumable::activatedSound)
      .Field("deactivatedSound", &Consumable::deactivatedSound)
      .Field("activatedParticle", &Consumable::activatedParticle)
      .Field("canBeSpawned", &Consumable::canBeSpawned);
}

NIMBORA_REGISTER_COMPONENT(Consumable, "Consumable", engine::Component)
