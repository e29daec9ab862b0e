#pragma once
// An orthographic camera: view size, placement through its object, viewport rectangle and depth.
// The main camera is the active one tagged "MainCamera".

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

  static Camera* Main();
  static void Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize).Field("rect", &Camera::rect).Field("depth", &Camera::depth);
  }
};

}  // namespace engine
