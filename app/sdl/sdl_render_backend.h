#pragma once
// The desktop's renderer: draws each frame the engine hands it into the window, world first
// (every camera by depth, its renderers through its view and viewport), then the interface
// canvases. The caller shows the picture (and may read it back first).

#include <SDL.h>

#include "app/desktop/sprite_geometry.h"
#include "app/desktop/view_mapping.h"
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
  SdlRenderBackend(SDL_Renderer* renderer, SdlTextCache& text);

  void Present(const engine::RenderFrame& frame) override;
  int64_t framesDrawn() const { return m_framesDrawn; }
  // How long the last Present took, in milliseconds.
  double lastDrawMs() const { return m_lastDrawMs; }

 private:
  void DrawCamera(const engine::Camera& camera, const engine::RenderFrame& frame, bool first);
  void DrawSprite(const engine::SpriteRenderer& renderer, const WorldToPixel& view);
  void DrawLine(const engine::LineRenderer& renderer, const WorldToPixel& view);
  void DrawParticles(const engine::ParticleRenderer& renderer, const WorldToPixel& view);
  // Draws a cached mesh through `toPixel`: its own colours times `tint`, or all in `tint` when flat.
  void DrawMesh(const SpriteMesh& mesh, const engine::Color& tint, bool flat, const PixelAffine& toPixel);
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
  // Scratch space reused by every draw of a frame.
  std::vector<SDL_Vertex> m_vertices;
  std::vector<engine::Vec2> m_corners, m_uv;
};

}  // namespace app
