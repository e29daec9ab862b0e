/*
 * Turns viewport fractions, interface rectangles and world points into window pixels, flipping y
 * in each; WorldToPixel reads the camera once, in its constructor, so later camera moves need a
 * new one.
 */
#include "app/desktop/view_mapping.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace app {

PixelRect ViewportPixels(const engine::ViewportRect& rect, int screenWidth, int screenHeight) {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  const float left = std::clamp(rect.x, 0.0f, 1.0f) * w;
  // The edges are clamped, not the width, so a rectangle from -0.25 with width 1 keeps 0 to 0.75
  // of the window.
  const float right = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w;
  const float bottom = std::clamp(rect.y, 0.0f, 1.0f) * h;
  const float top = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
  return {left, h - top, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

PixelRect ScreenRectPixels(const engine::ScreenRect& rect, int screenHeight) {
  return {rect.min.x, static_cast<float>(screenHeight) - rect.max.y, rect.width(), rect.height()};
}

WorldToPixel::WorldToPixel(const engine::Camera& camera, int screenWidth, int screenHeight)
    : m_worldToCamera(camera.transform().WorldToLocalMatrix()) {
  // The view keeps the camera's own rectangle, cut or not, so cutting never stretches the world.
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  const float viewHeight = camera.rect.height * h;
  m_viewCenter = {(camera.rect.x + camera.rect.width * 0.5f) * w,
                  h - (camera.rect.y + camera.rect.height * 0.5f) * h};
  // A view 960 pixels high with orthographicSize 5 shows 10 units, so 96 pixels each; a size of 0
  // or less puts every point at the view's centre.
  m_pixelsPerUnit = camera.orthographicSize > 0.0f ? viewHeight / (2.0f * camera.orthographicSize) : 0.0f;
}

engine::Vec2 WorldToPixel::operator()(const engine::Vec3& world) const {
  const engine::Vec4 local = m_worldToCamera * engine::Vec4(world, 1.0f);
  return {m_viewCenter.x + local.x * m_pixelsPerUnit, m_viewCenter.y - local.y * m_pixelsPerUnit};
}

PixelAffine WorldToPixel::Through(const engine::Mat4& localToWorld) const {
  const engine::Mat4 m = m_worldToCamera * localToWorld;
  const auto toPixels = [&](const engine::Vec4& v) { return engine::Vec2(v.x, -v.y) * m_pixelsPerUnit; };
  // The centre is added to the origin only; the two axis columns are directions, which a shift
  // must not touch.
  return {m_viewCenter + toPixels(m[3]), toPixels(m[0]), toPixels(m[1])};
}

}  // namespace app
