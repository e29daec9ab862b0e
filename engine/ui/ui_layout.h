#pragma once
// Placement of interface objects on the screen. Every object under a canvas has a frame that maps
// its own units to screen pixels (origin at its pivot, scaled by the canvases' scale factor and
// the local scales above it) and a rectangle in those units. A UiRect's rectangle follows its
// anchors within the parent's rectangle; an object without one is a point at its position.

#include "engine/core/scene_object.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Canvas;

struct UiFrame {
  Vec2 origin{0.0f};  // screen position of the object's pivot
  Vec2 scale{1.0f};   // screen pixels per unit of the object

  Vec2 ToScreen(const Vec2& local) const { return origin + scale * local; }
};

struct UiPlacement {
  UiFrame frame;
  ScreenRect rect;  // in the object's own units, relative to its pivot

  ScreenRect ScreenRectangle() const {
    return ScreenRect::FromCorners(frame.ToScreen(rect.min), frame.ToScreen(rect.max));
  }
};

// The placement of a root canvas: the whole screen.
UiPlacement CanvasPlacement(const Canvas& canvas);
// The placement of a child, given its parent's.
UiPlacement ChildPlacement(const UiPlacement& parent, const SceneObject& child);
// The placement of any object, found by walking up to its canvas. Objects under no canvas
// use the world's x and y as screen pixels.
UiPlacement PlacementOf(const SceneObject& object);

}  // namespace engine
