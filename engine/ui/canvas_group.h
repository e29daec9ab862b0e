#pragma once
// CanvasGroup: opacity and interaction for a whole subtree of interface objects. Alphas of
// nested groups multiply; a group that is not interactable disables the buttons and sliders in
// it; one that does not block raycasts lets presses pass through everything in it.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class CanvasGroup : public Component {
  NIMBORA_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
};

}  // namespace engine
