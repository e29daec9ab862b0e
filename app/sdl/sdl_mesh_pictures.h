#pragma once
// Opaque vector meshes drawn once into pictures and copied into place from then on. The software
// renderer fills a triangle of many colours pixel by pixel at a high cost, while copying a picture
// is little more than moving memory; a wall, a rock or a coin keeps its size and turn for many
// frames and only moves. A mesh gets its picture the second frame in a row it is drawn the same,
// so what turns or grows every frame never pays for one.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/desktop/view_mapping.h"
#include "engine/core/color.h"

namespace app {

class SdlMeshPictures {
 public:
  explicit SdlMeshPictures(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~SdlMeshPictures();
  SdlMeshPictures(const SdlMeshPictures&) = delete;
  SdlMeshPictures& operator=(const SdlMeshPictures&) = delete;

  // What makes two draws of a mesh the same picture: the mesh (its serial), its colours and the
  // size and turn of its map to pixels. Where it lands counts only by `phase`: a copy moved by
  // whole pixels is the triangles' own pixels, one moved by a fraction has its edges up to a pixel
  // off, which a moving thing never shows. What stands still gives its place within a pixel there.
  struct Look {
    uint64_t mesh = 0;
    engine::Color tint = engine::Color::White();
    bool flat = false;
    engine::Vec2 x{1.0f, 0.0f}, y{0.0f, 1.0f};
    engine::Vec2 phase{0.0f};
    bool operator==(const Look&) const = default;
  };

  // Copies the picture of `look` into the window with its corners moved to where `toPixel` puts
  // them, when the picture exists or the look was drawn the frame before and its picture can be
  // made from `vertices` (window pixels, every one opaque; `indices` three a triangle). False: draw
  // the triangles instead.
  bool Draw(const Look& look, const PixelAffine& toPixel, const std::vector<SDL_Vertex>& vertices,
            std::span<const int> indices);
  // Pictures larger than `largest` pixels are not made: such a mesh is drawn as triangles. Nor are
  // more than `perFrame` pixels of new pictures made in one frame (but always one), so that a view
  // full of new things (a run's first frame) spreads the cost of their pictures over a few frames.
  void SetLimits(int64_t largest, int64_t perFrame) {
    m_maxPixels = largest;
    m_pixelsPerFrame = perFrame;
  }
  // Forgets the looks not drawn for a while and frees their pictures.
  void EndFrame();

  size_t pictures() const;

 private:
  struct LookHash {
    size_t operator()(const Look& look) const;
  };
  struct Picture {
    SDL_Texture* texture = nullptr;
    bool refused = false;       // too large, or the renderer would not make it
    SDL_Rect placed{};          // where it lay in the window when it was drawn
    engine::Vec2 anchor{0.0f};  // the map's origin then
    int64_t lastFrame = 0;
  };
  bool Make(Picture& picture, const std::vector<SDL_Vertex>& vertices, std::span<const int> indices);

  SDL_Renderer* m_renderer;
  int64_t m_maxPixels = 0;
  int64_t m_pixelsPerFrame = 0;
  int64_t m_madeThisFrame = 0;  // pixels of pictures made this frame
  int64_t m_frame = 0;
  std::unordered_map<Look, Picture, LookHash> m_pictures;
  std::vector<SDL_Vertex> m_shifted;
};

}  // namespace app
