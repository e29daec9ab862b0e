#include "app/desktop/sound_warmer.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_cache.h"

namespace app {

SoundWarmer::~SoundWarmer() {
  if (m_thread.joinable()) m_thread.join();
}

void SoundWarmer::Start() {
  if (m_thread.joinable()) return;
  // Taken here, on the thread that loads content: the cache itself is not shared.
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (const std::string& path : engine::AssetCache<engine::AudioClip>::Paths()) {
    const auto clip = engine::AssetCache<engine::AudioClip>::Get(path, [] { return nullptr; });
    if (clip && !clip->synthesised()) clips.push_back(clip);
  }
  m_thread = std::thread([clips = std::move(clips)] {
    for (const auto& clip : clips) clip->samples();
  });
}

}  // namespace app
