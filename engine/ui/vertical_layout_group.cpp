/*
 * Restacks the children from their current sizes on each call, so a changed height or active state
 * shows at the next one.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void VerticalLayoutGroup::Arrange() {
  float top = 0.0f;
  Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) {
    SceneObject& child = own.GetChild(i)->sceneObject();
    auto* rect = child.GetComponent<UiRect>();
    if (!rect || !child.activeSelf()) continue;
    const Vec2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({at.x, -top});
    // Heights 30 and 20, the second scaled by 2, with spacing 5 give positions 0, -35 and -80.
    top += rect->size().y * child.transform().localScale().y + spacing;
  }
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::VerticalLayoutGroup, "VerticalLayoutGroup", engine::Component)
