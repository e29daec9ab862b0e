#include "app/sdl/sdl_texture_cache.h"

namespace app {

SdlTextureCache::~SdlTextureCache() {
  for (auto& [key, entry] : m_entries)
    if (entry.uploaded) SDL_DestroyTexture(entry.uploaded);
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < static_cast<size_t>(texture->width) * texture->height * 4)
    return nullptr;
  auto found = m_entries.find(texture.get());
  // The same address after the old texture died is a different picture.
  if (found != m_entries.end() && found->second.source.lock() == texture) return found->second.uploaded;
  if (found != m_entries.end()) {
    if (found->second.uploaded) SDL_DestroyTexture(found->second.uploaded);
    m_entries.erase(found);
  }
  SDL_Texture* uploaded = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            texture->width, texture->height);
  if (uploaded) {
    SDL_UpdateTexture(uploaded, nullptr, texture->rgba.data(), texture->width * 4);
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  }
  m_entries[texture.get()] = {texture, uploaded};
  return uploaded;
}

void SdlTextureCache::DropUnused() {
  std::erase_if(m_entries, [](auto& item) {
    if (!item.second.source.expired()) return false;
    if (item.second.uploaded) SDL_DestroyTexture(item.second.uploaded);
    return true;
  });
}

}  // namespace app
