#include "app/desktop/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace app {
namespace {

constexpr int kLeadFrames = SdlAudioBackend::kRate / 20;  // 50 ms queued ahead
constexpr int kMaxFramesPerSubmit = SdlAudioBackend::kRate / 10;
// A voice whose reported place is this far from the mix's is taken as restarted or moved.
constexpr double kResyncSeconds = 0.1;

}  // namespace

bool SdlAudioBackend::Open(std::string& error) {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  SDL_AudioSpec have{};
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_device == 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (m_device) SDL_CloseAudioDevice(m_device);
}

SdlAudioBackend::Track& SdlAudioBackend::TrackFor(const engine::AudioVoice& voice) {
  const double length = voice.clip->length();
  for (Track& t : m_tracks) {
    if (t.claimed || t.source != voice.source || t.clip != voice.clip || t.oneShot != voice.oneShot) continue;
    double gap = std::abs(t.cursor - voice.time);
    if (voice.loop && length > 0.0) gap = std::min(gap, length - gap);
    if (gap < kResyncSeconds) {
      t.claimed = true;
      return t;
    }
  }
  m_tracks.push_back({voice.source, voice.clip, voice.oneShot, voice.time, true});
  return m_tracks.back();
}

void SdlAudioBackend::MixVoice(const engine::AudioVoice& voice, Track& track, int frames) {
  const engine::AudioClip& clip = *voice.clip;
  const int clipFrames = clip.frameCount();
  if (clipFrames == 0 || clip.frequency <= 0 || clip.channels <= 0) return;
  const double step = static_cast<double>(voice.pitch) * clip.frequency / kRate;
  double at = track.cursor * clip.frequency;
  for (int i = 0; i < frames; ++i) {
    if (at >= clipFrames) {
      if (!voice.loop) break;
      at = std::fmod(at, clipFrames);
    }
    if (at < 0) break;
    const size_t frame = static_cast<size_t>(at) * static_cast<size_t>(clip.channels);
    const float left = clip.samples[frame];
    const float right = clip.channels > 1 ? clip.samples[frame + 1] : left;
    m_mix[static_cast<size_t>(i) * 2] += left * voice.volume;
    m_mix[static_cast<size_t>(i) * 2 + 1] += right * voice.volume;
    at += step;
  }
  track.cursor = at / clip.frequency;
}

void SdlAudioBackend::Submit(const engine::AudioFrame& frame) {
  if (!m_device) return;
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(m_device) / (sizeof(float) * kChannels));
  const int frames = std::clamp(kLeadFrames - queued, 0, kMaxFramesPerSubmit);
  if (frames == 0) return;
  m_mix.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
  for (Track& t : m_tracks) t.claimed = false;
  for (const engine::AudioVoice& voice : frame.voices) {
    if (!voice.clip || !voice.source) continue;
    // The global pause holds every voice but those of sources that play through it.
    if (frame.paused && !voice.source->ignoreListenerPause) continue;
    MixVoice(voice, TrackFor(voice), frames);
  }
  std::erase_if(m_tracks, [](const Track& t) { return !t.claimed; });
  for (float& s : m_mix) s = std::clamp(s, -1.0f, 1.0f);
  SDL_QueueAudio(m_device, m_mix.data(), static_cast<Uint32>(m_mix.size() * sizeof(float)));
}

}  // namespace app
