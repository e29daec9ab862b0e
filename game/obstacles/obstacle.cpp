/*
 * Plays the shared reaction to a strike: an animation on the object or its children, then the
 * impact sound, skipping whichever is absent. Derived obstacles can extend Impacted or use the
 * sound step alone.
 */
#include "game/obstacles/obstacle.h"

#include <stdexcept>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

void Obstacle::Impacted() {
  auto* animation = GetComponentInChildren<engine::Animation>();
  auto* source = GetComponent<engine::AudioSource>();
  if (animation) animation->Play();
  PlayImpactedSound(source);
}

void Obstacle::PlayImpactedSound(engine::AudioSource* source) const {
  if (!source || !impactedSound) return;
  // Looping is turned off so that a source set to loop plays the impact just once.
  source->Stop();
  source->loop = false;
  source->clip = impactedSound;
  source->Play();
}

void Obstacle::RefuseLanePlacement() {
  throw std::logic_error("not implemented");
}

void Obstacle::Reflect(engine::TypeBuilder<Obstacle>& t) {
  t.Field("impactedSound", &Obstacle::impactedSound);
}

NIMBORA_REGISTER_COMPONENT(Obstacle, "Obstacle", engine::Component)
