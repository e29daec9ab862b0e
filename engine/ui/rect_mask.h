#pragma once
// RectMask: clips what its object and everything under it draw to the object's rectangle, and
// keeps presses outside that rectangle from reaching them, as a scroll view's viewport needs for
// content that slides past its edges. Masks inside masks clip to where they overlap.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class RectMask : public Component {
  NIMBORA_COMPONENT(RectMask)
 public:
  static void Reflect(TypeBuilder<RectMask>&) {}
};

}  // namespace engine
