#pragma once
// VerticalLayoutGroup: stacks the active children of an interface object from its top down, in
// sibling order, each below the last by its height and the spacing; inactive children take no
// room. Children keep their own anchors and x: only the height along the stack is set.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class VerticalLayoutGroup : public Component {
  NIMBORA_COMPONENT(VerticalLayoutGroup)
 public:
  float spacing = 0.0f;  // in the parent's units, between two children

  // Places the children now; also done after every frame step.
  void Arrange();
  void LateUpdate() override { Arrange(); }

  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Field("spacing", &VerticalLayoutGroup::spacing);
  }
};

}  // namespace engine
