#include "app/desktop/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace app {

bool VoiceMixer::Moved(const Track& track, const engine::AudioVoice& voice) {
  const double length = voice.clip->length();
  // In a 2 s loop, going from 1.98 to 0.01 counts as wrapped: 0.01 + 2 - 1.98 = 0.03, under 0.1.
  const bool wrapped =
      voice.loop && length > 0.0 && voice.time + length - track.lastReported < kResyncSeconds;
  // Going back in the clip is a restart, however small the step, unless a loop came round.
  if (voice.time < track.lastReported && !wrapped) return true;
  double gap = std::abs(track.cursor - voice.time);
  // Measured the short way round: 1.99 and 0.02 in a 2 s loop are 0.03 apart.
  if (voice.loop && length > 0.0) gap = std::min(gap, length - gap);
  return gap >= kResyncSeconds;
}

VoiceMixer::Track& VoiceMixer::TrackFor(const engine::AudioVoice& voice) {
  for (Track& t : m_tracks) {
    if (t.claimed || t.source != voice.source || t.clip != voice.clip || t.oneShot != voice.oneShot ||
        Moved(t, voice))
      continue;
    t.claimed = true;
    t.lastReported = voice.time;
    return t;
  }
  m_tracks.push_back({voice.source, voice.clip, voice.oneShot, voice.time, voice.time, true});
  return m_tracks.back();
}

void VoiceMixer::MixVoice(const engine::AudioVoice& voice, Track& track, int frames,
                          std::vector<float>& out) {
  const engine::AudioClip& clip = *voice.clip;
  const int clipFrames = clip.frameCount();
  if (clipFrames == 0 || clip.frequency <= 0 || clip.channels <= 0 || voice.pitch <= 0.0f) return;
  // A generated clip is synthesised here, the first time it sounds.
  const std::vector<float>& samples = clip.samples();
  const double step = static_cast<double>(voice.pitch) * clip.frequency / kRate;
  double at = track.cursor * clip.frequency;
  for (int i = 0; i < frames; ++i) {
    if (at >= clipFrames) {
      if (!voice.loop) break;
      at = std::fmod(at, clipFrames);
    }
    if (at < 0) break;
    const size_t first = static_cast<size_t>(at) * static_cast<size_t>(clip.channels);
    const float left = samples[first];
    const float right = clip.channels > 1 ? samples[first + 1] : left;
    out[static_cast<size_t>(i) * 2] += left * voice.volume;
    out[static_cast<size_t>(i) * 2 + 1] += right * voice.volume;
    at += step;
  }
  track.cursor = at / clip.frequency;
}

void VoiceMixer::Mix(const engine::AudioFrame& frame, int frames, std::vector<float>& out) {
  out.assign(static_cast<size_t>(std::max(0, frames)) * kChannels, 0.0f);
  for (Track& t : m_tracks) t.claimed = false;
  for (const engine::AudioVoice& voice : frame.voices) {
    if (!voice.clip || !voice.source) continue;
    // A voice held by the pause claims no track, so its track is dropped below and it later
    // resumes at the engine's time.
    if (frame.paused && !voice.source->ignoreListenerPause) continue;
    MixVoice(voice, TrackFor(voice), frames, out);
  }
  std::erase_if(m_tracks, [](const Track& t) { return !t.claimed; });
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace app
