/*
 * Carries a power-up through its life: Started resets the clock and brings up sound and effect,
 * Tick counts game time, and Ended takes the effect down and settles the sound. Tick only clears
 * the active flag when time is up; calling Ended is left to the code that drives the power-up. The
 * effect is looked up by consumable type in the character's own container, and m_ParticleSpawned
 * carries its particle system from Started to Ended.
 */
#include "game/powerups/consumable.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "game/character/character_collider.h"
#include "game/character/character_fx_container.h"
#include "game/character/i_character_controller_input.h"

namespace {

void PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}

}  // namespace

bool Consumable::CanBeUsed(ICharacterControllerInput&) {
  return true;
}

void Consumable::Started(ICharacterControllerInput& c) {
  m_SinceStart = 0.0f;
  m_Active = true;
  if (activatedSound) PlayOn(c.PowerupSource(), activatedSound);
  // The authored particle acts as a switch here: what gets shown is the container's effect, and
  // without the authored one the power-up starts with sound alone.
  if (!activatedParticle) return;
  const CharacterCollider* collider = c.CharacterCollider();
  CharacterFxContainer* container = collider ? collider->characterFxContainer.get() : nullptr;
  if (!container) return;
  const auto& effects = container->PowerUpsFxConteiner();
  const auto it = effects.find(GetConsumableType());
  engine::SceneObject* effect = it == effects.end() ? nullptr : it->second.get();
  if (!effect) return;
  m_ParticleSpawned = effect->GetComponentInChildren<engine::ParticleSystem>(true);
  effect->SetActive(true);
}

void Consumable::Tick(ICharacterControllerInput&) {
  m_SinceStart += engine::Time::DeltaTime();
  // The limit is inclusive, so a duration of 0 ends on the first tick. With 10 seconds, a tick
  // that brings the clock from 9.99 to 10.01 clears the flag.
  if (duration <= m_SinceStart) m_Active = false;
}

void Consumable::Ended(ICharacterControllerInput& c) {
  engine::ParticleSystem* spawned = m_ParticleSpawned.get();
  const engine::ParticleSystem* authored = activatedParticle.get();
  // Only a looping effect needs hiding, as it would not stop by itself; the closing wave plays in
  // that case alone.
  if (spawned && authored && authored->main.loop) {
    if (const CharacterCollider* collider = c.CharacterCollider())
      if (engine::ParticleSystem* wave = collider->WaveFX.get()) wave->Play();
    spawned->sceneObject().SetActive(false);
  }
  if (activatedSound && c.PowerUpSourceClipSet(activatedSound)) c.PowerUpSourceClipPlay(false);
  // Another power-up still running takes the channel back.
  for (const engine::Ref<Consumable>& entry : c.GetConsumables()) {
    const Consumable* other = entry.get();
    // Silent power-ups are passed over, since they have no clip to put back. The loop does not
    // stop at the first match, so with two running the later entry sets its clip last.
    if (!other || !other->active() || !other->activatedSound) continue;
    c.PowerUpSourceClipSet(other->activatedSound);
    c.PowerUpSourceClipPlay(true);
  }
  if (deactivatedSound) PlayOn(c.PowerupSource(), deactivatedSound);
}

void Consumable::Reflect(engine::TypeBuilder<Consumable>& t) {
  t.Field("duration", &Consumable::duration)
      .Field("icon", &Consumable::icon)
      .Field("activatedSound", &Consumable::activatedSound)
      .Field("deactivatedSound", &Consumable::deactivatedSound)
      .Field("activatedParticle", &Consumable::activatedParticle)
      .Field("canBeSpawned", &Consumable::canBeSpawned);
}

NIMBORA_REGISTER_COMPONENT(Consumable, "Consumable", engine::Component)
