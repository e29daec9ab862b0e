#include "app/sdl/sdl_text_cache.h"

#include <algorithm>
#include <filesystem>

namespace app {
namespace {

// Very large sizes are refused by the font rasteriser or cost a lot of memory for nothing.
constexpr int kMaxPixelSize = 512;

void Free(const SdlTextCache::Label& label) {
  for (const SdlTextCache::Tint& tint : label.tints) SDL_DestroyTexture(tint.texture);
  if (label.texture) SDL_DestroyTexture(label.texture);
  if (label.white) SDL_FreeSurface(label.white);
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string regular, std::string bold)
    : m_renderer(renderer), m_regular(std::move(regular)), m_bold(std::move(bold)) {
  if (!std::filesystem::exists(m_bold)) m_bold.clear();
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : m_labels) Free(entry.label);
  for (auto& [key, font] : m_fonts)
    if (font) TTF_CloseFont(font);
}

bool SdlTextCache::Check(std::string& error) {
  if (Font(16, false)) return true;
  error = "cannot open the font " + m_regular + ": " + TTF_GetError();
  return false;
}

TTF_Font* SdlTextCache::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = m_fonts.find(key); found != m_fonts.end()) return found->second;
  const bool boldFile = bold && !m_bold.empty();
  TTF_Font* font = TTF_OpenFont((boldFile ? m_bold : m_regular).c_str(), pixelSize);
  if (font && bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  m_fonts[key] = font;
  return font;
}

SdlTextCache::Label* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       TextAlign align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  LabelKey key{text, pixelSize, bold, wrapWidth, align};
  if (auto found = m_labels.find(key); found != m_labels.end()) {
    found->second.used = true;
    return found->second.label.texture ? &found->second.label : nullptr;
  }
  Entry entry;
  if (TTF_Font* font = Font(pixelSize, bold)) {
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                              static_cast<Uint32>(std::max(0, wrapWidth)))) {
      entry.label.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
      entry.label.width = surface->w;
      entry.label.height = surface->h;
      entry.label.white = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
    }
  }
  auto& stored = m_labels.emplace(std::move(key), entry).first->second;
  return stored.label.texture ? &stored.label : nullptr;
}

SDL_Texture* SdlTextCache::Tinted(Label& label, SDL_Color color) {
  for (Tint& tint : label.tints)
    if (tint.color.r == color.r && tint.color.g == color.g && tint.color.b == color.b &&
        tint.color.a == color.a) {
      tint.used = true;
      return tint.texture;
    }
  if (!label.white) return nullptr;
  SDL_Surface* tinted =
      SDL_CreateRGBSurfaceWithFormat(0, label.white->w, label.white->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!tinted) return nullptr;
  SDL_LockSurface(label.white);
  SDL_LockSurface(tinted);
  const Uint32 rgb = (static_cast<Uint32>(color.r) << 16) | (static_cast<Uint32>(color.g) << 8) | color.b;
  for (int y = 0; y < tinted->h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(label.white->pixels) +
                                                       y * label.white->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(tinted->pixels) + y * tinted->pitch);
    // The alpha as a copy with an alpha mod would have it.
    for (int x = 0; x < tinted->w; ++x) to[x] = (((from[x] >> 24) * color.a / 255) << 24) | rgb;
  }
  SDL_UnlockSurface(tinted);
  SDL_UnlockSurface(label.white);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, tinted);
  SDL_FreeSurface(tinted);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  label.tints.push_back({color, texture, true});
  return texture;
}

void SdlTextCache::EndFrame() {
  std::erase_if(m_labels, [](auto& item) {
    if (item.second.used) return false;
    Free(item.second.label);
    return true;
  });
  for (auto& [key, entry] : m_labels) {
    entry.used = false;
    std::erase_if(entry.label.tints, [](Tint& tint) {
      if (tint.used) return false;
      SDL_DestroyTexture(tint.texture);
      return true;
    });
    for (Tint& tint : entry.label.tints) tint.used = false;
  }
}

}  // namespace app
