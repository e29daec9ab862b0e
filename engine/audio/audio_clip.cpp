#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/sound_generator.h"
#include "engine/audio/wav_reader.h"
#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, int channels,
                                             std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->frequency = frequency;
  clip->channels = channels;
  clip->m_frames = channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
  clip->m_samples = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Generated(std::string name, int frequency, int channels, size_t frames,
                                                std::function<std::vector<float>()> synthesise) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->frequency = frequency;
  clip->channels = channels;
  clip->m_frames = static_cast<int>(frames);
  clip->m_synthesise = std::move(synthesise);
  return clip;
}

const std::vector<float>& AudioClip::samples() const {
  if (m_synthesise)
    std::call_once(m_once, [this] {
      m_samples = m_synthesise();
      m_made.store(true, std::memory_order_release);
    });
  return m_samples;
}

std::shared_ptr<AudioClip> AudioClip::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "a sound", ctx);
  const std::string wav = asset_file::PathOf("sounds", name, ".wav");
  if (asset_file::Exists(wav)) {
    return AssetCache<AudioClip>::Get(wav, [&] {
      AssetFileContext file(wav);
      // The samples of the longest sound, as 32-bit numbers, and room for the file's other chunks.
      constexpr uintmax_t kMaxFileBytes = kMaxSamples * 4u + (1u << 20);
      std::error_code sizeError;
      if (const uintmax_t bytes = std::filesystem::file_size(wav, sizeError);
          !sizeError && bytes > kMaxFileBytes)
        file.Fail("a file of " + std::to_string(bytes) + " bytes is longer than any sound may be (at most " +
                  std::to_string(kMaxFileBytes) + " bytes)");
      WavData data;
      std::string error;
      if (!ReadWav(asset_file::ReadBytes(wav, file), data, error)) file.Fail(error);
      return Create(name, data.frequency, data.channels, std::move(data.samples));
    });
  }
  const std::string json = asset_file::PathOf("sounds", name, ".json");
  if (asset_file::Exists(json)) {
    return AssetCache<AudioClip>::Get(json, [&] {
      AssetFileContext file(json);
      return SoundGenerator::FromDescription(name, asset_file::ReadJson(json, file), file);
    });
  }
  ctx.Fail("no sound '" + name + "' (looked for " + wav + " and " + json + ")");
}

}  // namespace engine
