// The interface half of the desktop renderer: images (sprites, plain colour, fill amount) and
// text labels of every canvas, in the interface's drawing order, each cut to the masks above it.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "app/sdl/sdl_geometry.h"
#include "app/sdl/sdl_render_backend.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace app {
namespace {

using engine::Vec2;

constexpr int kRadialSteps = 64;  // a multiple of 8, so the rectangle's corners are among them

// The visible part of a filled image, as a polygon in the rectangle's unit square (y up), into
// `points`. The first corner is one every other corner can be joined to without leaving the polygon.
void FillOutline(const engine::Image& image, std::vector<Vec2>& points) {
  points.clear();
  const float amount = image.type == engine::ImageType::Filled ? image.fillAmount() : 1.0f;
  const bool fromOther = image.fillOrigin == 1;
  if (image.type != engine::ImageType::Filled || image.fillMethod != engine::FillMethod::Radial360 ||
      amount >= 1.0f) {
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Horizontal)
      (fromOther ? x0 : x1) = fromOther ? 1.0f - amount : amount;
    if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Vertical)
      (fromOther ? y0 : y1) = fromOther ? 1.0f - amount : amount;
    points.insert(points.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    return;
  }
  // Radial: clockwise from the top (or from the bottom with the other origin).
  points.emplace_back(0.5f, 0.5f);
  const float start = fromOther ? -std::numbers::pi_v<float> * 0.5f : std::numbers::pi_v<float> * 0.5f;
  const int steps = static_cast<int>(std::ceil(amount * kRadialSteps));
  for (int i = 0; i <= steps; ++i) {
    const float turn = std::min(static_cast<float>(i) / kRadialSteps, amount);
    const float a = start - turn * 2.0f * std::numbers::pi_v<float>;
    const Vec2 d(std::cos(a), std::sin(a));
    points.push_back(Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y))));
  }
}

// A mask's rectangle in whole window pixels: what it covers even in part.
SDL_Rect ClipPixels(const engine::ScreenRect& clip, int screenHeight) {
  const PixelRect r = ScreenRectPixels(clip, screenHeight);
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  return {x0, y0, static_cast<int>(std::ceil(r.x + r.w)) - x0, static_cast<int>(std::ceil(r.y + r.h)) - y0};
}

// The pixels two triangles fill between the corners `lo` and `hi` (window pixels, top left and
// bottom right): the renderer puts each corner on the whole pixel it truncates to.
SDL_Rect TrianglePixels(const Vec2& lo, const Vec2& hi) {
  const int x0 = static_cast<int>(lo.x), y0 = static_cast<int>(lo.y);
  return {x0, y0, static_cast<int>(hi.x) - x0, static_cast<int>(hi.y) - y0};
}

PixelRect FitAspect(const PixelRect& r, float aspect) {
  if (aspect <= 0.0f || r.h <= 0.0f) return r;
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

}  // namespace

void SdlRenderBackend::DrawInterface() {
  engine::Engine::Get().GetSystem<engine::UiSystem>().CollectDrawList(m_uiItems);
  // Every item sets its own clip: a fill's cut never outlives the image it belongs to.
  for (const engine::UiDrawItem& item : m_uiItems) {
    if (item.clip) {
      const SDL_Rect clip = ClipPixels(*item.clip, m_height);
      if (clip.w <= 0 || clip.h <= 0) continue;  // masked away entirely
      SDL_RenderSetClipRect(m_renderer, &clip);
    } else {
      SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic))
      DrawImage(*image, item);
    else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic))
      DrawText(*text, item);
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderBackend::DrawImage(const engine::Image& image, const engine::UiDrawItem& item) {
  PixelRect r = ScreenRectPixels(item.rect, m_height);
  const engine::Sprite* sprite = image.sprite.get();
  if (sprite && image.preserveAspect && sprite->size.y > 0.0f)
    r = FitAspect(r, sprite->size.x / sprite->size.y);
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  std::vector<Vec2>& unit = m_corners;
  FillOutline(image, unit);
  // The rectangle's unit square (y up) in window pixels.
  const PixelAffine unitToPixel{{r.x, r.y + r.h}, {r.w, 0.0f}, {0.0f, -r.h}};

  SDL_Texture* texture = sprite ? m_textures.Get(sprite->texture) : nullptr;
  if (!sprite && unit.size() == 4 && m_keepPictures && ToSdlColor(item.color).a == 255) {
    // A solid rectangle filled as a rectangle: the two triangles' pixels, without their blending.
    const Vec2 lo = unitToPixel(Vec2(unit[0].x, unit[2].y)), hi = unitToPixel(Vec2(unit[2].x, unit[0].y));
    const SDL_Rect solid = TrianglePixels(lo, hi);
    const SDL_Color c = ToSdlColor(item.color);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(m_renderer, &solid);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  if (!sprite || texture) {
    m_uv.clear();
    for (Vec2& u : unit) {
      m_uv.emplace_back(u.x, 1.0f - u.y);
      u = unitToPixel(u);
    }
    FillPolygon(m_renderer, m_vertices, unit, item.color, texture,
                texture ? std::span<const Vec2>(m_uv) : std::span<const Vec2>());
    return;
  }
  // A vector sprite spans the rectangle; a fill cuts it with a clip rectangle.
  float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
  for (const Vec2& u : unit) {
    x0 = std::min(x0, u.x), x1 = std::max(x1, u.x);
    y0 = std::min(y0, u.y), y1 = std::max(y1, u.y);
  }
  SDL_Rect clip{static_cast<int>(std::floor(r.x + x0 * r.w)),
                static_cast<int>(std::floor(r.y + (1 - y1) * r.h)),
                static_cast<int>(std::ceil((x1 - x0) * r.w)), static_cast<int>(std::ceil((y1 - y0) * r.h))};
  // The fill's cut lies inside the mask's, if the image is under one.
  if (item.clip) {
    const SDL_Rect mask = ClipPixels(*item.clip, m_height);
    if (!SDL_IntersectRect(&mask, &clip, &clip)) return;
  }
  SDL_RenderSetClipRect(m_renderer, &clip);
  // The sprite's bounds onto the unit square; a bound of no extent collapses onto the middle.
  const Vec2 lo = sprite->BoundsMin(), span = sprite->BoundsMax() - sprite->BoundsMin();
  const Vec2 scale(span.x > 0 ? 1.0f / span.x : 0.0f, span.y > 0 ? 1.0f / span.y : 0.0f);
  const Vec2 shift(span.x > 0 ? -lo.x * scale.x : 0.5f, span.y > 0 ? -lo.y * scale.y : 0.5f);
  const PixelAffine spriteToPixel{unitToPixel(shift), unitToPixel.x * scale.x, unitToPixel.y * scale.y};
  DrawMesh(m_geometry.Shapes(image.sprite), item.color, false, spriteToPixel, true);
}

void SdlRenderBackend::DrawText(const engine::Text& text, const engine::UiDrawItem& item) {
  const PixelRect r = ScreenRectPixels(item.rect, m_height);
  // Canvas units to pixels: the rectangle's drawn height over its height in its own units.
  float scale = 1.0f;
  if (const engine::UiRect* rect = text.rectTransform(); rect && rect->size().y > 0.0f)
    scale = item.rect.height() / rect->size().y;
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
  const TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  SdlTextCache::Label* label =
      m_text.Get(text.text, pixelSize, text.bold, static_cast<int>(std::max(0.0f, r.w)), align);
  if (!label) return;
  const SDL_Color c = ToSdlColor(item.color);
  if (c.a == 0) return;
  const float w = static_cast<float>(label->width), h = static_cast<float>(label->height);
  const SDL_FRect to{r.x + (r.w - w) * static_cast<float>(column) * 0.5f,
                     r.y + (r.h - h) * static_cast<float>(row) * 0.5f, w, h};
  // The label in one colour: a copy made in that colour where the renderer tints slowly.
  const auto paint = [&](SDL_Color color) {
    SDL_Texture* tinted = m_keepPictures ? m_text.Tinted(*label, color) : nullptr;
    if (tinted) return tinted;
    SDL_SetTextureColorMod(label->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(label->texture, color.a);
    return label->texture;
  };
  if (text.HasOutline()) {
    engine::Color rim = text.outlineColor;
    rim.a *= item.color.a;
    SDL_Texture* rimTexture = paint(ToSdlColor(rim));
    // The label stamped round a circle of the rim's width: eight copies read as a solid rim.
    const float width = std::max(1.0f, text.outlineWidth * scale);
    constexpr float kDiagonal = 0.7071f;
    const Vec2 offsets[8] = {{1, 0},
                             {-1, 0},
                             {0, 1},
                             {0, -1},
                             {kDiagonal, kDiagonal},
                             {-kDiagonal, kDiagonal},
                             {kDiagonal, -kDiagonal},
                             {-kDiagonal, -kDiagonal}};
    for (const Vec2& d : offsets) {
      const SDL_FRect at{to.x + d.x * width, to.y + d.y * width, w, h};
      SDL_RenderCopyF(m_renderer, rimTexture, nullptr, &at);
    }
  }
  SDL_RenderCopyF(m_renderer, paint(c), nullptr, &to);
}

}  // namespace app
