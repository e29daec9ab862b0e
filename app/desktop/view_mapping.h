#pragma once
// Where the world and the interface land in the window: pixels from the top-left, y down, as the
// window draws them. The engine's screen points run from the lower left; these helpers flip them
// and map world units through a camera's orthographic view and viewport rectangle.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_rect.h"

namespace app {

struct PixelRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // top-left corner and size
  bool operator==(const PixelRect&) const = default;
};

// A camera's viewport rectangle in window pixels, cut to the window.
PixelRect ViewportPixels(const engine::ViewportRect& rect, int screenWidth, int screenHeight);

// An interface rectangle (screen pixels from the lower left) in window pixels.
PixelRect ScreenRectPixels(const engine::ScreenRect& rect, int screenHeight);

// A flat map from an object's own plane to window pixels: origin + x * p.x + y * p.y.
struct PixelAffine {
  engine::Vec2 origin{0.0f}, x{1.0f, 0.0f}, y{0.0f, 1.0f};
  engine::Vec2 operator()(const engine::Vec2& p) const { return origin + x * p.x + y * p.y; }
};

// Maps world points to window pixels through one camera, for a window of the given size.
class WorldToPixel {
 public:
  WorldToPixel(const engine::Camera& camera, int screenWidth, int screenHeight);

  engine::Vec2 operator()(const engine::Vec3& world) const;
  // The map of the plane z = 0 of an object placed by `localToWorld`, in one piece so that each
  // corner costs two multiplications a coordinate.
  PixelAffine Through(const engine::Mat4& localToWorld) const;
  // Window pixels per world unit along the view's axes.
  float pixelsPerUnit() const { return m_pixelsPerUnit; }

 private:
  engine::Mat4 m_worldToCamera;
  engine::Vec2 m_viewCenter;  // window pixels
  float m_pixelsPerUnit;
};

}  // namespace app
