#include "app/desktop/sdl_render_backend.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "app/desktop/polygon_triangles.h"
#include "app/desktop/sdl_geometry.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

// Draws a sprite with `toPixel` mapping its own units (pivot at 0) into the window.
template <class ToPixel>
void DrawSpriteShapes(SDL_Renderer* renderer, SdlTextureCache& textures, const engine::Sprite& sprite,
                      const engine::Color& tint, const ToPixel& toPixel, bool flipX, bool flipY) {
  const Vec2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
  if (SDL_Texture* texture = textures.Get(sprite.texture)) {
    const Vec2 lo = sprite.BoundsMin(), hi = sprite.BoundsMax();
    const std::vector<Vec2> corners{toPixel(Vec2(lo.x, lo.y) * flip), toPixel(Vec2(hi.x, lo.y) * flip),
                                    toPixel(Vec2(hi.x, hi.y) * flip), toPixel(Vec2(lo.x, hi.y) * flip)};
    const std::vector<Vec2> uv{{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // texture rows run from the top
    FillPolygon(renderer, corners, tint, texture, &uv);
    return;
  }
  for (const engine::SpriteShape& shape : sprite.shapes) {
    std::vector<Vec2> outline = ShapeOutline(shape);
    const std::vector<int> triangles = Triangulate(outline);
    for (Vec2& p : outline) p = toPixel(p * flip);
    FillTriangles(renderer, outline, triangles, Multiply(shape.color, tint));
  }
}

}  // namespace

// The text cache is held by reference and must outlive every Present; the texture cache is owned
// and frees its uploads with this object, so the SDL renderer has to be alive then.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SdlTextCache& text)
    : m_renderer(renderer), m_textures(renderer), m_text(text) {}

void SdlRenderBackend::Present(const engine::RenderFrame& frame) {
  const auto start = std::chrono::steady_clock::now();
  SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  bool first = true;
  for (const engine::Camera* camera : frame.cameras) {
    DrawCamera(*camera, frame, first);
    first = false;
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  DrawInterface();
  m_textures.DropUnused();
  m_text.EndFrame();
  ++m_framesDrawn;
  m_lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SdlRenderBackend::DrawCamera(const engine::Camera& camera, const engine::RenderFrame& frame,
                                  bool first) {
  const PixelRect viewport = ViewportPixels(camera.rect, m_width, m_height);
  const SDL_Rect clip{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                      static_cast<int>(std::lround(viewport.w)), static_cast<int>(std::lround(viewport.h))};
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(m_renderer, &clip);
  // The deepest camera paints its background; the ones above draw over it.
  if (first) {
    // The alpha is fixed at 255, so the background covers what is beneath it even if the camera's
    // colour is translucent.
    const SDL_Color bg = ToSdlColor(camera.backgroundColor);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(m_renderer, &clip);
  }
  const WorldToPixel view(camera, m_width, m_height);
  for (const engine::DrawItem& item : frame.items) {
    const engine::Renderer* r = item.renderer;
    if (!r || !camera.DrawsLayer(r->sceneObject().layer())) continue;
    // The casts below are unchecked, so a renderer's kind must match its real class; a new kind
    // needs its own case or it is silently not drawn.
    switch (r->kind()) {
      case engine::RendererKind::Sprite:
        DrawSprite(static_cast<const engine::SpriteRenderer&>(*r), view);
        break;
      case engine::RendererKind::Line:
        DrawLine(static_cast<const engine::LineRenderer&>(*r), view);
        break;
      case engine::RendererKind::Particles:
        DrawParticles(static_cast<const engine::ParticleRenderer&>(*r), view);
        break;
    }
  }
}

void SdlRenderBackend::DrawSprite(const engine::SpriteRenderer& renderer, const WorldToPixel& view) {
  if (!renderer.sprite) return;
  const engine::Mat4 toWorld = renderer.transform().LocalToWorldMatrix();
  const auto toPixel = [&](const Vec2& p) { return view(Vec3(toWorld * engine::Vec4(p, 0.0f, 1.0f))); };
  engine::Color tint = renderer.color;
  if (renderer.sharedMaterial) tint = Multiply(tint, renderer.sharedMaterial->CurrentColor());
  DrawSpriteShapes(m_renderer, m_textures, *renderer.sprite, tint, toPixel, renderer.flipX, renderer.flipY);
}

void SdlRenderBackend::DrawLine(const engine::LineRenderer& line, const WorldToPixel& view) {
  const int count = line.positionCount();
  if (count < 2) return;
  const auto along = [&](int i) { return static_cast<float>(i) / static_cast<float>(count - 1); };
  const auto lerp = [](const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t};
  };
  for (int i = 0; i + 1 < count; ++i) {
    const Vec2 a = view(line.WorldPosition(i)), b = view(line.WorldPosition(i + 1));
    const Vec2 d = b - a;
    const float length = glm::length(d);
    if (length <= 0.0f) continue;
    const Vec2 normal = Vec2(-d.y, d.x) / length;
    const float wa =
        (line.startWidth + (line.endWidth - line.startWidth) * along(i)) * view.pixelsPerUnit() * 0.5f;
    const float wb =
        (line.startWidth + (line.endWidth - line.startWidth) * along(i + 1)) * view.pixelsPerUnit() * 0.5f;
    const engine::Color ca = lerp(line.startColor, line.endColor, along(i));
    const engine::Color cb = lerp(line.startColor, line.endColor, along(i + 1));
    const Vec2 corners[4] = {a + normal * wa, b + normal * wb, b - normal * wb, a - normal * wa};
    const engine::Color colors[4] = {ca, cb, cb, ca};
    FillQuad(m_renderer, corners, colors);
  }
}

void SdlRenderBackend::DrawParticles(const engine::ParticleRenderer& renderer, const WorldToPixel& view) {
  const engine::ParticleSystem* system = renderer.system();
  if (!system) return;
  const bool local = system->main.simulationSpace == engine::SimulationSpace::Local;
  SDL_Texture* texture =
      renderer.sharedMaterial ? m_textures.Get(renderer.sharedMaterial->mainTexture) : nullptr;
  const std::vector<Vec2> uv{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const engine::Particle& p : system->particles()) {
    const Vec3 world = local ? system->transform().TransformPoint(p.position) : p.position;
    const Vec2 c = view(world);
    const float half = p.startSize * view.pixelsPerUnit() * 0.5f;
    engine::Color color = p.startColor;
    // Particles fade out over their life.
    if (p.startLifetime > 0.0f) color.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    const std::vector<Vec2> corners{c + Vec2(-half, half), c + Vec2(half, half), c + Vec2(half, -half),
                                    c + Vec2(-half, -half)};
    FillPolygon(m_renderer, corners, color, texture, texture ? &uv : nullptr);
  }
}

}  // namespace app
