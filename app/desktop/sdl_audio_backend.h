#pragma once
// The desktop's sound: mixes the engine's sounding voices on the main thread each frame and
// queues the result on an SDL audio device (48 kHz stereo float), keeping a short lead so the
// device never runs dry between frames.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace app {

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;

  // Opens the default device; false (with SDL's reason in `error`) when there is none.
  bool Open(std::string& error);
  ~SdlAudioBackend() override;

  void Submit(const engine::AudioFrame& frame) override;

 private:
  // Where the mix has got to in one voice's clip, so consecutive frames join without a jump.
  struct Track {
    const engine::AudioSource* source;
    const engine::AudioClip* clip;
    bool oneShot;
    double cursor;  // seconds into the clip
    bool claimed;
  };
  Track& TrackFor(const engine::AudioVoice& voice);
  void MixVoice(const engine::AudioVoice& voice, Track& track, int frames);

  SDL_AudioDeviceID m_device = 0;
  std::vector<Track> m_tracks;
  std::vector<float> m_mix;
};

}  // namespace app
