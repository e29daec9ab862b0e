#pragma once
// The sound of something that moves past the diver: it starts on the object's own audio source
// when the object comes into the main camera's view, and a looping one stops when it leaves the
// view or goes back to its pool. Once the source has been given another clip (a strike's sound),
// it is left alone for the rest of the placement. Each placement sounds at most once.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {
class AudioSource;
}

class OnScreenSound : public engine::Component {
  NIMBORA_COMPONENT(OnScreenSound)
 public:
  std::shared_ptr<engine::AudioClip> sound;
  bool loop = false;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<OnScreenSound>& t) {
    t.Field("sound", &OnScreenSound::sound).Field("loop", &OnScreenSound::loop);
  }

 private:
  enum class Phase { Waiting, Sounding, Done };
  // The source still plays this component's clip (and not a strike's).
  bool OwnsSource(const engine::AudioSource& source) const;

  Phase m_Phase = Phase::Waiting;
};
