// The interface half of the desktop renderer: images (sprites, plain colour, fill amount) and
// text labels of every canvas, in the interface's drawing order.

#include <algorithm>
#include <cmath>

#include "app/desktop/polygon_triangles.h"
#include "app/desktop/sdl_geometry.h"
#include "app/desktop/sdl_render_backend.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace app {
namespace {

using engine::Vec2;

constexpr int kRadialSteps = 64;  // a multiple of 8, so the rectangle's corners are among them

// The visible part of a filled image, as a polygon in the rectangle's unit square (y up). The
// first corner is one every other corner can be joined to without leaving the polygon.
std::vector<Vec2> FillOutline(const engine::Image& image) {
  const float amount = image.type == engine::ImageType::Filled ? image.fillAmount() : 1.0f;
  const bool fromOther = image.fillOrigin == 1;
  if (image.type != engine::ImageType::Filled || image.fillMethod != engine::FillMethod::Radial360 ||
      amount >= 1.0f) {
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Horizontal)
      (fromOther ? x0 : x1) = fromOther ? 1.0f - amount : amount;
    if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Vertical)
      (fromOther ? y0 : y1) = fromOther ? 1.0f - amount : amount;
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  }
  // Radial: clockwise from the top (or from the bottom with the other origin).
  std::vector<Vec2> points{{0.5f, 0.5f}};
  const float start = fromOther ? -std::numbers::pi_v<float> * 0.5f : std::numbers::pi_v<float> * 0.5f;
  const int steps = static_cast<int>(std::ceil(amount * kRadialSteps));
  for (int i = 0; i <= steps; ++i) {
    const float turn = std::min(static_cast<float>(i) / kRadialSteps, amount);
    const float a = start - turn * 2.0f * std::numbers::pi_v<float>;
    const Vec2 d(std::cos(a), std::sin(a));
    points.push_back(Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y))));
  }
  return points;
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
  for (const engine::UiDrawItem& item : m_uiItems) {
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic))
      DrawImage(*image, item);
    else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic))
      DrawText(*text, item);
  }
}

void SdlRenderBackend::DrawImage(const engine::Image& image, const engine::UiDrawItem& item) {
  PixelRect r = ScreenRectPixels(item.rect, m_height);
  const engine::Sprite* sprite = image.sprite.get();
  if (sprite && image.preserveAspect && sprite->size.y > 0.0f)
    r = FitAspect(r, sprite->size.x / sprite->size.y);
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  const std::vector<Vec2> unit = FillOutline(image);
  const auto toPixel = [&](const Vec2& u) { return Vec2(r.x + u.x * r.w, r.y + (1.0f - u.y) * r.h); };

  SDL_Texture* texture = sprite ? m_textures.Get(sprite->texture) : nullptr;
  if (!sprite || texture) {
    std::vector<Vec2> corners, uv;
    for (const Vec2& u : unit) {
      corners.push_back(toPixel(u));
      uv.emplace_back(u.x, 1.0f - u.y);
    }
    FillPolygon(m_renderer, corners, item.color, texture, texture ? &uv : nullptr);
    return;
  }
  // A vector sprite spans the rectangle; a fill cuts it with a clip rectangle.
  float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
  for (const Vec2& u : unit) {
    x0 = std::min(x0, u.x), x1 = std::max(x1, u.x);
    y0 = std::min(y0, u.y), y1 = std::max(y1, u.y);
  }
  const SDL_Rect clip{
      static_cast<int>(std::floor(r.x + x0 * r.w)), static_cast<int>(std::floor(r.y + (1 - y1) * r.h)),
      static_cast<int>(std::ceil((x1 - x0) * r.w)), static_cast<int>(std::ceil((y1 - y0) * r.h))};
  SDL_RenderSetClipRect(m_renderer, &clip);
  const Vec2 lo = sprite->BoundsMin(), span = sprite->BoundsMax() - sprite->BoundsMin();
  const auto spriteToPixel = [&](const Vec2& p) {
    return toPixel(
        Vec2(span.x > 0 ? (p.x - lo.x) / span.x : 0.5f, span.y > 0 ? (p.y - lo.y) / span.y : 0.5f));
  };
  for (const engine::SpriteShape& shape : sprite->shapes) {
    std::vector<Vec2> outline = ShapeOutline(shape);
    const std::vector<int> triangles = Triangulate(outline);
    for (Vec2& p : outline) p = spriteToPixel(p);
    FillTriangles(m_renderer, outline, triangles, Multiply(shape.color, item.color));
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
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
  const SdlTextCache::Label* label =
      m_text.Get(text.text, pixelSize, text.bold, static_cast<int>(std::max(0.0f, r.w)), align);
  if (!label) return;
  const SDL_Color c = ToSdlColor(item.color);
  if (c.a == 0) return;
  const float w = static_cast<float>(label->width), h = static_cast<float>(label->height);
  const SDL_FRect to{r.x + (r.w - w) * static_cast<float>(column) * 0.5f,
                     r.y + (r.h - h) * static_cast<float>(row) * 0.5f, w, h};
  SDL_SetTextureColorMod(label->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(label->texture, c.a);
  SDL_RenderCopyF(m_renderer, label->texture, nullptr, &to);
}

}  // namespace app
