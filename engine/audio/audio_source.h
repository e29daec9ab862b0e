#pragma once
// An audio source: plays a clip (looping or once) at a volume and pitch into a mixer group, and
// one-shot clips over it. Playback runs on real time, so slow motion and pauses of game time
// leave it alone (the global audio pause stops it); pitch speeds it up and lowers or raises it.
// A clip that does not loop stops at its end.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class AudioSource : public Component {
  NIMBORA_COMPONENT(AudioSource)
 public:
  static constexpr float kMaxPitch = 3.0f;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0..3: speed of playback; reverse playback is not offered
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  bool ignoreListenerPause = false;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  // Starts the clip from its beginning (restarting it when it plays).
  void Play();
  void PlayDelayed(float seconds);
  // Plays `oneShot` once over whatever plays, at `volumeScale` of the source's volume.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // The clip or a one-shot is sounding (or waits for its delay).
  bool isPlaying() const;
  // The clip itself sounds now (not waiting for a delay, not paused).
  bool clipSounding() const { return m_playing && !m_paused && m_delay <= 0.0 && clip; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(m_time); }
  void SetTime(float seconds);
  // The volume that reaches the speakers: volume, mute and the mixer groups' gains.
  float EffectiveVolume() const;

  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double time = 0.0;
    float volumeScale = 1.0f;
    int64_t startFrame = -1;
  };
  const std::vector<Voice>& oneShots() const { return m_oneShots; }

  // Moves playback on by `seconds` of real time (the audio system calls it).
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("output", &AudioSource::outputAudioMixerGroup)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
  }

 private:
  float Speed() const;

  bool m_playing = false;
  bool m_paused = false;
  double m_time = 0.0;
  double m_delay = 0.0;
  int64_t m_startFrame = -1;  // playback started this frame does not advance until the next
  std::vector<Voice> m_oneShots;
};

}  // namespace engine
