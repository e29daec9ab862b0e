#pragma once
// An orthographic camera: view size, placement through its object, viewport rectangle and depth.
// The main camera is the active one tagged "MainCamera". Cameras draw in order of depth, each the
// renderers whose object layer is in its culling mask.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"

namespace engine {

// A rectangle in normalised viewport units: x, y from the lower left, width, height.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
  bool operator==(const ViewportRect&) const = default;
  static void Reflect(TypeBuilder<ViewportRect>& t) {
    t.Field("x", &ViewportRect::x)
        .Field("y", &ViewportRect::y)
        .Field("width", &ViewportRect::width)
        .Field("height", &ViewportRect::height);
  }
};

class Camera : public Component {
  NIMBORA_COMPONENT(Camera)
 public:
  float orthographicSize = 5.0f;  // half the view's height in world units
  ViewportRect rect;
  float depth = 0.0f;
  int cullingMask = -1;  // object layers drawn, one bit a layer
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  static Camera* Main();

  // Width over height of the camera's part of the screen.
  float aspect() const;
  // Viewport points are normalised to the camera's rectangle: (0, 0) lower left, (1, 1) upper right.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  // Screen points are pixels from the screen's lower left.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor);
  }
};

}  // namespace engine
