/*
 * Keeps the playback position of one clip and of any one-shots laid over it, without touching
 * samples. The play calls only set state and note the frame; Advance later moves the positions and
 * ends what has run out. One pause flag covers the clip and the one-shots together. The source is
 * registered with the audio system only while enabled.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Frame times are floats: sums of them miss exact clip ends by a hair, far below one sample.
constexpr double kEpsilon = 1e-6;
}  // namespace

// A NaN pitch would pass through std::clamp and spoil m_time, so it counts as 0, which holds the
// sound in place without ending it.
float AudioSource::Speed() const {
  return std::isnan(pitch) ? 0.0f : std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::Play() {
  m_playing = clip != nullptr;
  // The flag is shared, so starting the clip also lets paused one-shots go on.
  m_paused = false;
  m_time = 0.0;
  m_delay = 0.0;
  m_startFrame = Time::FrameCount();
}

void AudioSource::PlayDelayed(float seconds) {
  Play();
  // Must follow Play, which clears the delay.
  m_delay = std::max(0.0f, seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->length() <= 0.0f) return;
  m_oneShots.push_back({std::move(oneShot), 0.0, volumeScale, Time::FrameCount()});
}

void AudioSource::Stop() {
  m_playing = false;
  m_paused = false;
  m_time = 0.0;
  m_delay = 0.0;
  m_oneShots.clear();
}

void AudioSource::Pause() {
  // With nothing to pause the flag stays off, so a sound started later is not held by it.
  m_paused = m_playing || !m_oneShots.empty();
}
void AudioSource::UnPause() {
  m_paused = false;
}

bool AudioSource::isPlaying() const {
  return !m_paused && (m_playing || !m_oneShots.empty());
}

void AudioSource::SetTime(float seconds) {
  const double length = clip ? clip->length() : 0.0;
  m_time = std::clamp(static_cast<double>(seconds), 0.0, length);
}

float AudioSource::EffectiveVolume() const {
  if (mute) return 0.0f;
  // Only the source's own volume is limited to 1; a group above 0 dB can lift the result past it.
  const float gain = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
  return std::clamp(volume, 0.0f, 1.0f) * gain;
}

void AudioSource::Advance(float seconds) {
  if (m_paused) return;
  // What started this frame starts sounding now: it moves on from the next frame.
  const int64_t frame = Time::FrameCount();
  const double step = static_cast<double>(seconds) * Speed();
  if (m_playing && m_startFrame != frame) {
    double run = seconds;
    // With a delay of 0.25 and a frame of 0.4 seconds, 0.15 is left over, which moves the clip by
    // 0.3 at pitch 2.
    if (m_delay > 0.0) {
      // The delay is real time; the clip starts when it is used up.
      const double wait = std::min(m_delay, run);
      m_delay -= wait;
      run -= wait;
      if (m_delay < kEpsilon) m_delay = 0.0;
      if (run < kEpsilon) run = 0.0;
    }
    const double length = clip ? clip->length() : 0.0;
    m_time += run * Speed();
    if (length <= 0.0) {
      m_playing = false;
    } else if (m_time >= length - kEpsilon) {
      if (loop) {
        // Keeps the overshoot so that loops stay in time: 1.02 in a clip of 1 second goes on at
        // 0.02.
        m_time = std::fmod(m_time, length);
      } else {
        m_playing = false;
        m_time = 0.0;
      }
    }
  }
  for (Voice& v : m_oneShots)
    if (v.startFrame != frame) v.time += step;
  std::erase_if(m_oneShots, [](const Voice& v) { return v.time >= v.clip->length() - kEpsilon; });
}

void AudioSource::OnEnable() {
  Engine::Get().GetSystem<AudioSystem>().Register(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Comes before Stop, so the frame's voices are gone before the one-shots whose clips they point
  // to are released.
  Engine::Get().GetSystem<AudioSystem>().Unregister(*this);
  Stop();
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::AudioSource, "AudioSource", engine::Component)
