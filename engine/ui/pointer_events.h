#pragma once
// PointerEvents: pointer presses, clicks and drags on an object as events, so that content can
// bind operations to them (a strip told that the player is scrolling it, for example).

#include "engine/core/event.h"
#include "engine/ui/pointer.h"

namespace engine {

class PointerEvents : public Component, public PointerPressHandler, public PointerDragHandler {
  NIMBORA_COMPONENT(PointerEvents)
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onClick;
  Event<> onBeginDrag;
  Event<> onEndDrag;

  void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
  void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
  void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
  void OnBeginDrag(const PointerEvent&) override { onBeginDrag.Invoke(); }
  void OnEndDrag(const PointerEvent&) override { onEndDrag.Invoke(); }

  static void Reflect(TypeBuilder<PointerEvents>& t) {
    t.Field("onPointerDown", &PointerEvents::onPointerDown)
        .Field("onPointerUp", &PointerEvents::onPointerUp)
        .Field("onClick", &PointerEvents::onClick)
        .Field("onBeginDrag", &PointerEvents::onBeginDrag)
        .Field("onEndDrag", &PointerEvents::onEndDrag);
  }
};

}  // namespace engine
