#pragma once
// The desktop's renderer: draws each frame the engine hands it into the window, world first
// (every camera by depth, its renderers through its view and viewport), then the interface
// canvases. The caller shows the picture (and may read it back first). On SDL's software
// renderer, which fills every pixel of a triangle by itself, what stays the same from frame to
// frame is drawn once and copied after: the leading draws of the deepest camera as a backdrop,
// opaque vector meshes as pictures of their own.

#include <SDL.h>

#include "app/desktop/sprite_geometry.h"
#include "app/desktop/view_mapping.h"
#include "app/sdl/sdl_backdrop.h"
#include "app/sdl/sdl_mesh_pictures.h"
#include "app/sdl/sdl_text_cache.h"
#include "app/sdl/sdl_texture_cache.h"
#include "engine/render/render_backend.h"
#include "engine/ui/ui_system.h"

namespace engine {
class Image;
class LineRenderer;
class ParticleRenderer;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace app {

class SdlRenderBackend final : public engine::RenderBackend {
 public:
  // Keeps pictures where they pay (the software renderer), or as `keepPictures` says.
  SdlRenderBackend(SDL_Renderer* renderer, SdlTextCache& text);
  SdlRenderBackend(SDL_Renderer* renderer, SdlTextCache& text, bool keepPictures);

  void Present(const engine::RenderFrame& frame) override;
  int64_t framesDrawn() const { return m_framesDrawn; }
  // How long the last Present took, in milliseconds.
  double lastDrawMs() const { return m_lastDrawMs; }
  // How many draws the last frame took from the backdrop, and how many mesh pictures are kept.
  size_t backdropDraws() const { return m_backdropDraws; }
  size_t meshPictures() const { return m_pictures.pictures(); }

 private:
  void DrawCamera(const engine::Camera& camera, const engine::RenderFrame& frame, bool first);
  // Paints the deepest camera's background and, through the backdrop, as many of its first draws as
  // it can; how many of `m_drawn` are done.
  size_t DrawBackground(const engine::Camera& camera, const SDL_Rect& clip, const WorldToPixel& view);
  void DrawItem(const engine::Renderer& renderer, const WorldToPixel& view);
  // What decides a sprite's pixels, in one number; 0 for draws the backdrop does not keep.
  uint64_t Signature(const engine::Renderer& renderer, const WorldToPixel& view);
  void DrawSprite(const engine::SpriteRenderer& renderer, const WorldToPixel& view);
  void DrawLine(const engine::LineRenderer& renderer, const WorldToPixel& view);
  void DrawParticles(const engine::ParticleRenderer& renderer, const WorldToPixel& view);
  // Draws a cached mesh through `toPixel`: its own colours times `tint`, or all in `tint` when flat.
  // `still`: the mesh is expected to stay where it is, and its picture is kept to its exact place.
  void DrawMesh(const SpriteMesh& mesh, const engine::Color& tint, bool flat, const PixelAffine& toPixel,
                bool still = false);
  void DrawInterface();
  void DrawImage(const engine::Image& image, const engine::UiDrawItem& item);
  void DrawText(const engine::Text& text, const engine::UiDrawItem& item);

  SDL_Renderer* m_renderer;
  SdlTextureCache m_textures;
  SdlTextCache& m_text;
  int m_width = 1, m_height = 1;
  int64_t m_framesDrawn = 0;
  double m_lastDrawMs = 0.0;
  std::vector<engine::UiDrawItem> m_uiItems;
  SpriteGeometryCache m_geometry;
  // Only the software renderer gains from pictures: the others fill triangles as fast as they copy.
  bool m_keepPictures = false;
  bool m_drawingBackdrop = false;  // a picture is being drawn into: meshes are drawn as triangles
  SdlMeshPictures m_pictures;
  SdlBackdrop m_backdrop;
  std::vector<const engine::Renderer*> m_drawn;  // the camera's draws, in order
  std::vector<uint64_t> m_leading;               // the signatures of its first sprites
  size_t m_backdropDraws = 0;
  // Scratch space reused by every draw of a frame.
  std::vector<SDL_Vertex> m_vertices;
  std::vector<engine::Vec2> m_corners, m_uv;
};

}  // namespace app
