#pragma once
// What the engine hands an audio device each frame: the voices that sound and where each one
// is in its clip. The desktop front end mixes them; the headless backend keeps the last list.

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

struct AudioVoice {
  const AudioSource* source = nullptr;
  const AudioClip* clip = nullptr;
  double time = 0.0;    // seconds into the clip
  float volume = 0.0f;  // after the mixer groups
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
};

struct AudioFrame {
  bool paused = false;  // the global pause
  std::vector<AudioVoice> voices;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Submit(const AudioFrame& frame) = 0;
};

class HeadlessAudioBackend final : public AudioBackend {
 public:
  void Submit(const AudioFrame& frame) override {
    ++m_frames;
    m_voiceCount = frame.voices.size();
  }
  int64_t framesSubmitted() const { return m_frames; }
  size_t lastVoiceCount() const { return m_voiceCount; }

 private:
  int64_t m_frames = 0;
  size_t m_voiceCount = 0;
};

}  // namespace engine
