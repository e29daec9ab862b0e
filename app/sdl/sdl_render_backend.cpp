#include "app/sdl/sdl_render_backend.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <numbers>

#include "app/sdl/sdl_geometry.h"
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

// A texture's corners from its lower left, anticlockwise; texture rows run from the top.
constexpr Vec2 kQuadUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// Dropping the geometry of sprites that are gone is a walk over every entry: now and then is enough.
constexpr int64_t kGeometrySweepFrames = 120;
// A mesh's picture may be as large as this many windows (a wall layer taller than the view).
constexpr int64_t kPictureWindows = 4;
// The backdrop compares at most this many leading draws.
constexpr size_t kMaxBackdropDraws = 64;

uint64_t Mix(uint64_t h, uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
uint64_t MixFloats(uint64_t h, std::initializer_list<float> values) {
  for (const float v : values) h = Mix(h, std::bit_cast<uint32_t>(v));
  return h;
}
uint64_t MixColor(uint64_t h, const engine::Color& c) {
  return MixFloats(h, {c.r, c.g, c.b, c.a});
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

struct SpritePlacement {
  engine::Color tint;
  PixelAffine toPixel;
};

SpritePlacement Place(const engine::SpriteRenderer& renderer, const WorldToPixel& view) {
  const engine::Material* material = renderer.sharedMaterial.get();
  SpritePlacement placed{material ? Multiply(renderer.color, material->CurrentColor()) : renderer.color,
                         view.Through(renderer.transform().LocalToWorldMatrix())};
  if (renderer.flipX) placed.toPixel.x = -placed.toPixel.x;
  if (renderer.flipY) placed.toPixel.y = -placed.toPixel.y;
  return placed;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SdlTextCache& text)
    : SdlRenderBackend(renderer, text, IsSoftware(renderer)) {}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SdlTextCache& text, bool keepPictures)
    : m_renderer(renderer),
      m_textures(renderer),
      m_text(text),
      m_keepPictures(keepPictures && SDL_RenderTargetSupported(renderer)),
      m_pictures(renderer),
      m_backdrop(renderer) {}

void SdlRenderBackend::Present(const engine::RenderFrame& frame) {
  const auto start = std::chrono::steady_clock::now();
  SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
  const int64_t window = static_cast<int64_t>(m_width) * m_height;
  m_pictures.SetLimits(kPictureWindows * window, window);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  // The deepest camera paints its whole viewport: only the window around it needs clearing.
  const engine::Camera* deepest = frame.cameras.empty() ? nullptr : frame.cameras.front();
  const PixelRect painted = deepest ? ViewportPixels(deepest->rect, m_width, m_height) : PixelRect{};
  if (std::lround(painted.x) > 0 || std::lround(painted.y) > 0 ||
      std::lround(painted.x + painted.w) < m_width || std::lround(painted.y + painted.h) < m_height)
    SDL_RenderClear(m_renderer);
  bool first = true;
  for (const engine::Camera* camera : frame.cameras) {
    DrawCamera(*camera, frame, first);
    first = false;
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  DrawInterface();
  m_textures.DropUnused();
  m_pictures.EndFrame();
  if (m_framesDrawn % kGeometrySweepFrames == 0) m_geometry.DropUnused();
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
  const WorldToPixel view(camera, m_width, m_height);
  m_drawn.clear();
  for (const engine::DrawItem& item : frame.items)
    if (item.renderer && camera.DrawsLayer(item.renderer->sceneObject().layer()))
      m_drawn.push_back(item.renderer);
  // The deepest camera paints its background; the ones above draw over it.
  const size_t done = first ? DrawBackground(camera, clip, view) : 0;
  if (first) m_backdropDraws = done;
  for (size_t i = done; i < m_drawn.size(); ++i) DrawItem(*m_drawn[i], view);
}

size_t SdlRenderBackend::DrawBackground(const engine::Camera& camera, const SDL_Rect& clip,
                                        const WorldToPixel& view) {
  const auto paint = [&] {
    const SDL_Color bg = ToSdlColor(camera.backgroundColor);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(m_renderer, &clip);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  };
  if (!m_keepPictures) {
    paint();
    return 0;
  }
  uint64_t scene = MixColor(
      Mix(Mix(static_cast<uint64_t>(m_width), static_cast<uint64_t>(m_height)),
          (static_cast<uint64_t>(static_cast<uint32_t>(clip.x)) << 32) | static_cast<uint32_t>(clip.y)),
      camera.backgroundColor);
  scene = Mix(scene,
              (static_cast<uint64_t>(static_cast<uint32_t>(clip.w)) << 32) | static_cast<uint32_t>(clip.h));
  m_leading.clear();
  for (const engine::Renderer* r : m_drawn) {
    const uint64_t signature = m_leading.size() < kMaxBackdropDraws ? Signature(*r, view) : 0;
    if (signature == 0) break;
    m_leading.push_back(signature);
  }
  size_t held = m_backdrop.Held(scene, m_leading);
  if (held == 0) {
    // Made again only from draws that have already stayed the same for a frame.
    const size_t steady = m_backdrop.Steady(scene, m_leading);
    if (steady > 0 && m_backdrop.Begin(m_width, m_height, clip)) {
      m_drawingBackdrop = true;
      paint();
      for (size_t i = 0; i < steady; ++i) DrawItem(*m_drawn[i], view);
      m_drawingBackdrop = false;
      m_backdrop.End(scene, m_leading, steady);
      SDL_RenderSetClipRect(m_renderer, &clip);
      held = steady;
    } else {
      m_backdrop.Forget();
    }
  }
  m_backdrop.Remember(scene, m_leading);
  if (held == 0) {
    paint();
    return 0;
  }
  m_backdrop.Copy(clip);
  return held;
}

void SdlRenderBackend::DrawItem(const engine::Renderer& r, const WorldToPixel& view) {
  switch (r.kind()) {
    case engine::RendererKind::Sprite:
      DrawSprite(static_cast<const engine::SpriteRenderer&>(r), view);
      break;
    case engine::RendererKind::Line:
      DrawLine(static_cast<const engine::LineRenderer&>(r), view);
      break;
    case engine::RendererKind::Particles:
      DrawParticles(static_cast<const engine::ParticleRenderer&>(r), view);
      break;
  }
}

uint64_t SdlRenderBackend::Signature(const engine::Renderer& r, const WorldToPixel& view) {
  if (r.kind() != engine::RendererKind::Sprite) return 0;
  const auto& renderer = static_cast<const engine::SpriteRenderer&>(r);
  const engine::Sprite* sprite = renderer.sprite.get();
  if (!sprite) return 0;
  const SpritePlacement placed = Place(renderer, view);
  uint64_t h = Mix(reinterpret_cast<uintptr_t>(sprite), sprite->revision);
  h = Mix(h, reinterpret_cast<uintptr_t>(sprite->texture.get()));
  if (!sprite->texture) h = Mix(h, m_geometry.Shapes(renderer.sprite).serial);
  h = MixColor(h, placed.tint);
  const PixelAffine& m = placed.toPixel;
  h = MixFloats(h, {m.origin.x, m.origin.y, m.x.x, m.x.y, m.y.x, m.y.y});
  const engine::Material* material = renderer.sharedMaterial.get();
  if (const engine::ContrastLook* look = material ? material->ActiveContrastLook() : nullptr)
    h = MixFloats(MixColor(MixColor(h, look->fill), look->outline), {look->outlineWidth});
  return h == 0 ? 1 : h;
}

void SdlRenderBackend::DrawSprite(const engine::SpriteRenderer& renderer, const WorldToPixel& view) {
  const std::shared_ptr<engine::Sprite>& sprite = renderer.sprite;
  if (!sprite) return;
  const engine::Material* material = renderer.sharedMaterial.get();
  const auto [tint, toPixel] = Place(renderer, view);
  if (SDL_Texture* texture = m_textures.Get(sprite->texture)) {
    const Vec2 lo = sprite->BoundsMin(), hi = sprite->BoundsMax();
    const Vec2 corners[4] = {toPixel(lo), toPixel(Vec2(hi.x, lo.y)), toPixel(hi), toPixel(Vec2(lo.x, hi.y))};
    FillPolygon(m_renderer, m_vertices, corners, tint, texture, kQuadUv);
    return;
  }
  if (const engine::ContrastLook* look = material ? material->ActiveContrastLook() : nullptr) {
    engine::Color outline = look->outline;
    outline.a *= tint.a;
    DrawMesh(m_geometry.Outline(sprite, look->outlineWidth), outline, true, toPixel);
    DrawMesh(m_geometry.Solid(sprite), Multiply(look->fill, tint), true, toPixel);
    return;
  }
  DrawMesh(m_geometry.Shapes(sprite), tint, false, toPixel);
}

void SdlRenderBackend::DrawMesh(const SpriteMesh& mesh, const engine::Color& tint, bool flat,
                                const PixelAffine& toPixel, bool still) {
  if (mesh.empty()) return;
  const SDL_Color flatColor = ToSdlColor(tint);
  if (flat && flatColor.a == 0) return;
  m_vertices.clear();
  bool opaque = true;
  for (size_t i = 0; i < mesh.points.size(); ++i) {
    const SDL_Color c = flat ? flatColor : ToSdlColor(Multiply(mesh.colors[i], tint));
    opaque = opaque && c.a == 255;
    const Vec2 p = toPixel(mesh.points[i]);
    m_vertices.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
  }
  if (opaque && m_keepPictures && !m_drawingBackdrop) {
    const Vec2 phase = still ? toPixel.origin - glm::floor(toPixel.origin) : Vec2(0.0f);
    if (m_pictures.Draw({mesh.serial, tint, flat, toPixel.x, toPixel.y, phase}, toPixel, m_vertices,
                        mesh.indices))
      return;
  }
  DrawTriangles(m_renderer, m_vertices, mesh.indices, opaque);
}

void SdlRenderBackend::DrawLine(const engine::LineRenderer& line, const WorldToPixel& view) {
  const int count = line.positionCount();
  if (count < 2) return;
  const auto along = [&](int i) { return static_cast<float>(i) / static_cast<float>(count - 1); };
  const auto lerp = [](const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t};
  };
  // `flat` paints every segment in one colour; `grow` widens each side by that many world units.
  const auto stroke = [&](const engine::Color* flat, float grow) {
    for (int i = 0; i + 1 < count; ++i) {
      const Vec2 a = view(line.WorldPosition(i)), b = view(line.WorldPosition(i + 1));
      const Vec2 d = b - a;
      const float length = glm::length(d);
      if (length <= 0.0f) continue;
      const Vec2 normal = Vec2(-d.y, d.x) / length;
      const auto halfWidth = [&](int k) {
        return ((line.startWidth + (line.endWidth - line.startWidth) * along(k)) * 0.5f + grow) *
               view.pixelsPerUnit();
      };
      const float wa = halfWidth(i), wb = halfWidth(i + 1);
      const engine::Color ca = flat ? *flat : lerp(line.startColor, line.endColor, along(i));
      const engine::Color cb = flat ? *flat : lerp(line.startColor, line.endColor, along(i + 1));
      const Vec2 corners[4] = {a + normal * wa, b + normal * wb, b - normal * wb, a - normal * wa};
      const engine::Color colors[4] = {ca, cb, cb, ca};
      FillQuad(m_renderer, corners, colors);
    }
  };
  const engine::Material* material = line.sharedMaterial.get();
  if (const engine::ContrastLook* look = material ? material->ActiveContrastLook() : nullptr) {
    stroke(&look->outline, look->outlineWidth);
    stroke(&look->fill, 0.0f);
    return;
  }
  stroke(nullptr, 0.0f);
}

void SdlRenderBackend::DrawParticles(const engine::ParticleRenderer& renderer, const WorldToPixel& view) {
  const engine::ParticleSystem* system = renderer.system();
  if (!system) return;
  const bool local = system->main.simulationSpace == engine::SimulationSpace::Local;
  SDL_Texture* texture =
      renderer.sharedMaterial ? m_textures.Get(renderer.sharedMaterial->mainTexture) : nullptr;
  for (const engine::Particle& p : system->particles()) {
    const Vec3 world = local ? system->transform().TransformPoint(p.position) : p.position;
    const Vec2 c = view(world);
    const float half = p.startSize * view.pixelsPerUnit() * 0.5f;
    engine::Color color = p.startColor;
    // Particles fade out over their life.
    if (p.startLifetime > 0.0f) color.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    const Vec2 corners[4] = {c + Vec2(-half, half), c + Vec2(half, half), c + Vec2(half, -half),
                             c + Vec2(-half, -half)};
    FillPolygon(m_renderer, m_vertices, corners, color, texture, kQuadUv);
  }
}

}  // namespace app
