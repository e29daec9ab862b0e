#pragma once
// The first things a camera draws, kept in a picture of the window while they stay as they were:
// the background colour, the sky, its glow and whatever else lies behind the moving play. The
// software renderer fills these big shapes, blended or in many colours, pixel by pixel, while the
// picture is copied in one go. Each draw is known by a signature of everything that decides its
// pixels; the picture holds the longest run of leading draws that was the same two frames in a row,
// and is made again when one of them changes.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace app {

class SdlBackdrop {
 public:
  explicit SdlBackdrop(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~SdlBackdrop();
  SdlBackdrop(const SdlBackdrop&) = delete;
  SdlBackdrop& operator=(const SdlBackdrop&) = delete;

  // How many of this frame's leading draws the picture holds as they are now (`view`: the camera,
  // its viewport and the window); 0 when it holds none of them.
  size_t Held(uint64_t view, std::span<const uint64_t> leading) const;
  // How many of them drew the same the frame before, as Remember was told.
  size_t Steady(uint64_t view, std::span<const uint64_t> leading) const;
  // Keeps this frame's leading draws to compare the next frame's with.
  void Remember(uint64_t view, std::span<const uint64_t> leading);

  // Points the renderer at the picture (the window's size, `clip` as in the window) to draw into;
  // false when it cannot be made.
  bool Begin(int width, int height, const SDL_Rect& clip);
  // Back to the window; the picture now holds `held`, the first of `leading`.
  void End(uint64_t view, std::span<const uint64_t> leading, size_t held);
  // Paints the picture's `clip` into the window.
  void Copy(const SDL_Rect& clip);
  // Lets go of what it holds, so that the next frame draws everything again.
  void Forget() { m_held.clear(); }

 private:
  SDL_Renderer* m_renderer;
  SDL_Texture* m_texture = nullptr;
  int m_width = 0, m_height = 0;
  uint64_t m_heldView = 0, m_lastView = 0;
  std::vector<uint64_t> m_held, m_last;
};

}  // namespace app
