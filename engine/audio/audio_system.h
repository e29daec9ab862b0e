#pragma once
// The audio system: after LateUpdate each frame it moves every enabled source on by the frame's
// real time (unless the global pause holds it), then hands the sounding voices to the backend.

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  void AfterLateUpdate(float dt) override;

  bool paused() const { return m_paused; }
  void SetPaused(bool paused) { m_paused = paused; }

  // The backend that plays; null goes back to the headless one. Not owned.
  void SetBackend(AudioBackend* backend) { m_backend = backend ? backend : &m_headless; }
  HeadlessAudioBackend& headless() { return m_headless; }
  const AudioFrame& frame() const { return m_frame; }

  // Room for this many sources enabled at once, each sounding its clip (a loader counts what its
  // content holds), so that enabling them and gathering the frame's voices allocate nothing.
  void Reserve(size_t sources);

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  std::vector<AudioSource*> m_sources;
  std::vector<AudioSource*> m_step;
  bool m_paused = false;
  AudioFrame m_frame;
  HeadlessAudioBackend m_headless;
  AudioBackend* m_backend = &m_headless;
};

}  // namespace engine
