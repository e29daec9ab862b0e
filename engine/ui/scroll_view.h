#pragma once
// ScrollView: content that is dragged inside a viewport, horizontally, vertically or both.
// Released with speed it glides on (inertia) and slows down by the deceleration rate (the part
// of the velocity left after one second); clamped content never leaves the viewport uncovered.
// The mouse wheel moves the content a step per notch; a view that scrolls only sideways takes
// the wheel's turn towards the player as a move to the right.

#include "engine/ui/pointer.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Clamped };

template <>
struct EnumNames<ScrollMovement> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<ScrollMovement, const char*> kNames[] = {
      {ScrollMovement::Unrestricted, "Unrestricted"}, {ScrollMovement::Clamped, "Clamped"}};
};

class ScrollView : public Component,
                   public PointerPressHandler,
                   public PointerDragHandler,
                   public PointerScrollHandler {
  NIMBORA_COMPONENT(ScrollView)
 public:
  Ref<UiRect> content;
  Ref<UiRect> viewport;  // empty: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 60.0f;  // screen pixels the content moves per notch of the wheel
  // The content's speed in its parent's units per second.
  Vec2 velocity{0.0f};

  bool isDragging() const { return m_dragging; }
  void StopMovement() { velocity = Vec2(0.0f); }

  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

  static void Reflect(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movementType", &ScrollView::movementType)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("scrollSensitivity", &ScrollView::scrollSensitivity);
  }

 private:
  // Moves the content by a step in its parent's units, keeping it inside when clamped.
  void MoveContent(Vec2 step);
  // How far the content must move to cover the viewport, in its parent's units.
  Vec2 ClampOffset() const;

  bool m_dragging = false;
  Vec2 m_previousPosition{0.0f};
};

}  // namespace engine
