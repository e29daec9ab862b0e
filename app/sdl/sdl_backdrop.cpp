#include "app/sdl/sdl_backdrop.h"

#include <algorithm>

namespace app {
namespace {

size_t CommonStart(std::span<const uint64_t> a, std::span<const uint64_t> b) {
  return static_cast<size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                    b.begin())
          .first -
      a.begin());
}

}  // namespace

SdlBackdrop::~SdlBackdrop() {
  if (m_texture) SDL_DestroyTexture(m_texture);
}

size_t SdlBackdrop::Held(uint64_t view, std::span<const uint64_t> leading) const {
  if (m_held.empty() || view != m_heldView || CommonStart(m_held, leading) != m_held.size()) return 0;
  return m_held.size();
}

size_t SdlBackdrop::Steady(uint64_t view, std::span<const uint64_t> leading) const {
  return view == m_lastView ? CommonStart(m_last, leading) : 0;
}

void SdlBackdrop::Remember(uint64_t view, std::span<const uint64_t> leading) {
  m_lastView = view;
  m_last.assign(leading.begin(), leading.end());
}

bool SdlBackdrop::Begin(int width, int height, const SDL_Rect& clip) {
  m_held.clear();
  if (!m_texture || width != m_width || height != m_height) {
    if (m_texture) SDL_DestroyTexture(m_texture);
    // The window's own layout of pixels, no alpha: blending into the picture is then blending into
    // the window, to the same values.
    m_texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    m_width = width;
    m_height = height;
    if (!m_texture) return false;
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(m_renderer, m_texture) != 0) return false;
  SDL_RenderSetClipRect(m_renderer, &clip);
  return true;
}

void SdlBackdrop::End(uint64_t view, std::span<const uint64_t> leading, size_t held) {
  SDL_SetRenderTarget(m_renderer, nullptr);
  m_heldView = view;
  m_held.assign(leading.begin(),
                leading.begin() + static_cast<std::ptrdiff_t>(std::min(held, leading.size())));
}

void SdlBackdrop::Copy(const SDL_Rect& clip) {
  SDL_RenderCopy(m_renderer, m_texture, &clip, &clip);
}

}  // namespace app
