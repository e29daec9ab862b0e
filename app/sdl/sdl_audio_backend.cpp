#include "app/sdl/sdl_audio_backend.h"

#include <algorithm>

namespace app {
namespace {

constexpr int kLeadFrames = VoiceMixer::kRate / 20;  // 50 ms queued ahead
constexpr int kMaxFramesPerSubmit = VoiceMixer::kRate / 10;

}  // namespace

bool SdlAudioBackend::Open(std::string& error) {
  SDL_AudioSpec want{};
  want.freq = VoiceMixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = VoiceMixer::kChannels;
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

void SdlAudioBackend::Submit(const engine::AudioFrame& frame) {
  if (!m_device) return;
  const int queued =
      static_cast<int>(SDL_GetQueuedAudioSize(m_device) / (sizeof(float) * VoiceMixer::kChannels));
  const int frames = std::clamp(kLeadFrames - queued, 0, kMaxFramesPerSubmit);
  if (frames == 0) return;
  m_mixer.Mix(frame, frames, m_block);
  SDL_QueueAudio(m_device, m_block.data(), static_cast<Uint32>(m_block.size() * sizeof(float)));
}

}  // namespace app
