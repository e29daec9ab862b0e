#pragma once
// Obstacle: the base of everything in a level part that reacts to being struck by the character.
// The collision handler decides about damage and calls Impacted(); the obstacle only shows it.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {
class AudioSource;
}

// A segment of the lane-runner track; the dive has no track, so no segment is ever made.
class TrackSegment;

class Obstacle : public engine::Component {
  NIMBORA_COMPONENT(Obstacle)
 public:
  std::shared_ptr<engine::AudioClip> impactedSound;

  // Lane-runner placement on a track segment at its parameter t.
  virtual void Spawn(TrackSegment* segment, float t) = 0;
  // Plays the object's first legacy animation and the impact sound on the object's audio source.
  virtual void Impacted();
  // Throws a ContentError naming the object and the field when the obstacle cannot be built.
  virtual void Validate() const {}

  static void Reflect(engine::TypeBuilder<Obstacle>& t);

 protected:
  // The impact's sound step alone: restarts `source` once with impactedSound.
  void PlayImpactedSound(engine::AudioSource* source) const;
  // Dive obstacles are placed by the level stream only.
  [[noreturn]] static void RefuseLanePlacement();
};
