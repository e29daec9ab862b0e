#pragma once
// The desktop's sound: mixes the engine's voices on the main thread each frame and queues the
// result on an SDL audio device (48 kHz stereo float), keeping a short lead so the device never
// runs dry between frames.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/desktop/voice_mixer.h"
#include "engine/audio/audio_backend.h"

namespace app {

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  // Opens the default device; false (with SDL's reason in `error`) when there is none.
  bool Open(std::string& error);
  ~SdlAudioBackend() override;

  void Submit(const engine::AudioFrame& frame) override;

 private:
  SDL_AudioDeviceID m_device = 0;
  VoiceMixer m_mixer;
  std::vector<float> m_block;
};

}  // namespace app
