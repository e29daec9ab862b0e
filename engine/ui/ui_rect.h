#pragma once
// UiRect: the rectangle of an interface object, laid out in its parent's rectangle by anchors
// (normalised corners in the parent), a pivot (normalised point of its own), a size offset and a
// position. The transform's local position is the anchored position: the offset of the pivot
// from the anchor point. So code that moves the transform moves the element, and an element
// anchored to a corner stays at that corner whatever the screen's size.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Canvas;

class UiRect : public Component {
  NIMBORA_COMPONENT(UiRect)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(const Vec2& position);
  // Width and height in the element's own units.
  Vec2 size() const;
  // The rectangle in the element's own units, relative to its pivot.
  ScreenRect rect() const;
  ScreenRect ScreenRectangle() const;
  // Makes the element fill its parent exactly.
  void Stretch();
  // The canvas the element is drawn on, or null.
  Canvas* canvas() const;

  static void Reflect(TypeBuilder<UiRect>& t) {
    t.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("sizeDelta", &UiRect::sizeDelta);
  }
};

}  // namespace engine
