#pragma once
// The engine's textures uploaded to the window's renderer, once each, and dropped when the
// engine lets go of the texture.

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

namespace app {

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // Null for an empty texture or one the renderer refused.
  SDL_Texture* Get(const std::shared_ptr<engine::Texture>& texture);
  // Frees the uploads of textures the engine no longer holds.
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> source;
    SDL_Texture* uploaded = nullptr;
  };
  SDL_Renderer* m_renderer;
  std::unordered_map<const engine::Texture*, Entry> m_entries;
};

}  // namespace app
