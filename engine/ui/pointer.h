#pragma once
// Pointer events and the interfaces of the components that take them. A press goes to the
// nearest object, from the top-most hit target upwards, that has a press handler; a drag to the
// nearest one with a drag handler. A click is a press and release on the same handler with no
// drag in between.

#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct PointerEvent {
  int pointerId = 0;    // a finger's id; -1 for the mouse
  Vec2 position{0.0f};  // screen pixels from the lower left
  Vec2 delta{0.0f};     // movement since the previous event of this pointer
  Vec2 pressPosition{0.0f};
  SceneObject* hit = nullptr;  // the hit target under the pointer when it was pressed
};

class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

// The mouse wheel over an object goes to the nearest one, from the top-most hit target upwards,
// with a scroll handler; the event's delta is the wheel's turn in notches (y away from the player).
class PointerScrollHandler {
 public:
  virtual ~PointerScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event) = 0;
};

class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace engine
