#pragma once
// UiSystem: the engine system of the interface. At the start of every frame it turns the mouse
// and the touches into pointer presses, drags and releases and delivers them to the top-most hit
// target. It also lists the graphics in drawing order for a renderer: canvases by sorting order,
// within a canvas parents before children and earlier siblings before later ones. A graphic under
// a RectMask carries the mask's rectangle as its clip, and takes presses only inside it.

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Canvas;
class Graphic;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  ScreenRect rect;  // screen pixels
  Color color;      // colour × tint × the opacity of the groups above
  // Under a mask: only the part inside this rectangle (screen pixels) is drawn.
  std::optional<ScreenRect> clip;
};

class UiSystem : public EngineSystem {
 public:
  void BeforeFrame() override;

  // Movement in screen pixels after which a press becomes a drag (and no longer a click).
  float dragThreshold = 10.0f;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  void CollectDrawList(std::vector<UiDrawItem>& out) const;
  // The top-most graphic that takes presses at a screen point, or null.
  Graphic* Raycast(const Vec2& screenPoint) const;

  // Pointer input by hand (the input system's pointers arrive through these too).
  void PointerPressed(int pointerId, const Vec2& position);
  void PointerMoved(int pointerId, const Vec2& position);
  void PointerReleased(int pointerId, const Vec2& position);
  // The wheel turned by `notches` with the pointer at `position`.
  void PointerScrolled(const Vec2& position, const Vec2& notches);

 private:
  struct PointerState {
    int id = 0;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    Ref<SceneObject> hit;
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> dragTarget;
    bool dragging = false;
  };
  PointerState* FindPointer(int id);
  const std::vector<Canvas*>& CanvasesInDrawOrder() const;

  std::vector<Canvas*> m_canvases;  // enabled canvases, in the order they were enabled
  // By id: a frame may press, move and lift many pointers, each found at once. A pointer's state
  // stays where it is while others come and go during the handlers it calls.
  std::unordered_map<int, PointerState> m_pointers;
  mutable std::vector<Canvas*> m_drawOrder;  // kept between frames for its capacity
};

}  // namespace engine
