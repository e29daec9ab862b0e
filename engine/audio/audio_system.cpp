#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

namespace engine {

bool AudioListener::pause() {
  Engine* engine = Engine::TryGet();
  return engine && engine->GetSystem<AudioSystem>().paused();
}

void AudioListener::SetPause(bool paused) {
  if (Engine* engine = Engine::TryGet()) engine->GetSystem<AudioSystem>().SetPaused(paused);
}

void AudioSystem::Reserve(size_t sources) {
  m_sources.reserve(sources);
  m_step.reserve(sources);
  m_frame.voices.reserve(sources);
}

void AudioSystem::Register(AudioSource& source) {
  m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(m_sources, &source);
  // Nulled, not erased, so the indices of the loop over m_step stay valid if a source leaves
  // during it.
  std::replace(m_step.begin(), m_step.end(), &source, static_cast<AudioSource*>(nullptr));
  std::erase_if(m_frame.voices, [&](const AudioVoice& v) { return v.source == &source; });
}

void AudioSystem::AfterLateUpdate(float) {
  const float real = Time::UnscaledDeltaTime();
  m_step.assign(m_sources.begin(), m_sources.end());
  for (size_t i = 0; i < m_step.size(); ++i)
    if (AudioSource* s = m_step[i]; s && (!m_paused || s->ignoreListenerPause)) s->Advance(real);
  m_step.clear();

  // Sources held by the global pause are still listed, so the flag travels with them.
  m_frame.paused = m_paused;
  m_frame.voices.clear();
  for (AudioSource* s : m_sources) {
    if (!s->isPlaying()) continue;
    const float volume = s->EffectiveVolume();
    if (s->clipSounding())
      m_frame.voices.push_back({s, s->clip.get(), s->time(), volume, s->pitch, s->loop, false});
    for (const AudioSource::Voice& v : s->oneShots())
      m_frame.voices.push_back({s, v.clip.get(), v.time, volume * v.volumeScale, s->pitch, false, true});
  }
  m_backend->Submit(m_frame);
}

}  // namespace engine
