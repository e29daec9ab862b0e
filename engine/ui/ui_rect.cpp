/*
 * Reads and moves an element through its transform, and computes its size and rectangles on
 * request by a walk up to the canvas.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace engine {

Vec2 UiRect::anchoredPosition() const {
  const Vec3& p = transform().localPosition();
  return {p.x, p.y};
}

void UiRect::SetAnchoredPosition(const Vec2& position) {
  const Vec3& p = transform().localPosition();
  // Keeps z, which the layout does not use.
  transform().SetLocalPosition(Vec3(position, p.z));
}

Vec2 UiRect::size() const {
  return rect().size();
}

ScreenRect UiRect::rect() const {
  return PlacementOf(sceneObject()).rect;
}

ScreenRect UiRect::ScreenRectangle() const {
  return PlacementOf(sceneObject()).ScreenRectangle();
}

void UiRect::Stretch() {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  sizeDelta = Vec2(0.0f);
  // With no offset the pivot sits on its own anchor point, so the element fills the parent
  // whatever its pivot.
  SetAnchoredPosition(Vec2(0.0f));
}

Canvas* UiRect::canvas() const {
  return GetComponentInParent<Canvas>(true);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::UiRect, "UiRect", engine::Component)
