#pragma once
// An audio clip: interleaved float samples with a rate and channel count. Loaded by name from
// <content>/sounds: "name.wav" (PCM 8/16/24/32-bit or 32-bit float), or "name.json" describing a
// generated sound (see sound_generator.h), so the game has sounds without recorded files.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class LoadContext;

class AudioClip {
 public:
  // The longest sound content may hold. A music loop of a game lasts some seconds (the longer
  // it is, the less its repeats are heard); a minute leaves room for a long one and keeps a
  // generated clip to about 5 MB of samples.
  static constexpr float kMaxSeconds = 60.0f;
  // A recorded file may be stereo at up to 48 kHz for that minute; faster or wider files hold
  // fewer seconds.
  static constexpr size_t kMaxSamples = 60u * 48000u * 2u;

  std::string name;
  int frequency = 44100;  // frames per second
  int channels = 1;

  const std::string& AssetName() const { return name; }
  // Frames * channels, interleaved, in [-1, 1]. A generated clip makes them on the first call,
  // so only a backend that really plays (or a test that listens) pays for them.
  const std::vector<float>& samples() const;
  // Whether the samples exist yet: always for a recorded clip, after the first samples() call
  // for a generated one.
  bool synthesised() const { return !m_synthesise || m_made.load(std::memory_order_acquire); }
  int frameCount() const { return m_frames; }
  // Seconds.
  float length() const {
    return frequency > 0 ? static_cast<float>(frameCount()) / static_cast<float>(frequency) : 0.0f;
  }

  static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                           std::vector<float> samples);
  // A clip of frames frames whose samples synthesise() makes when they are first asked for.
  static std::shared_ptr<AudioClip> Generated(std::string name, int frequency, int channels, size_t frames,
                                              std::function<std::vector<float>()> synthesise);
  static std::shared_ptr<AudioClip> FromContent(const nlohmann::json& reference, LoadContext& ctx);

 private:
  int m_frames = 0;
  mutable std::once_flag m_once;
  mutable std::atomic<bool> m_made{false};
  std::function<std::vector<float>()> m_synthesise;  // set for a generated clip only
  mutable std::vector<float> m_samples;
};

}  // namespace engine
