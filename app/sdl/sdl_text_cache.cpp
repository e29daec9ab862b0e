#include "app/sdl/sdl_text_cache.h"

#include <algorithm>
#include <filesystem>

namespace app {
namespace {

// Very large sizes are refused by the font rasteriser or cost a lot of memory for nothing.
constexpr int kMaxPixelSize = 512;

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string regular, std::string bold)
    : m_renderer(renderer), m_regular(std::move(regular)), m_bold(std::move(bold)) {
  if (!std::filesystem::exists(m_bold)) m_bold.clear();
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : m_labels) SDL_DestroyTexture(entry.label.texture);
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

const SdlTextCache::Label* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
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
      SDL_FreeSurface(surface);
    }
  }
  auto& stored = m_labels.emplace(std::move(key), entry).first->second;
  return stored.label.texture ? &stored.label : nullptr;
}

void SdlTextCache::EndFrame() {
  std::erase_if(m_labels, [](auto& item) {
    if (item.second.used) return false;
    SDL_DestroyTexture(item.second.label.texture);
    return true;
  });
  for (auto& [key, entry] : m_labels) entry.used = false;
}

}  // namespace app
