#pragma once
// A power-up's picture and count label, as one piece that screens fill in.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ConsumableIcon : public engine::Component {
  NIMBORA_COMPONENT(ConsumableIcon)
 public:
  engine::Ref<engine::Text> numberTxt;
  engine::Ref<engine::Image> iconImg;

  static void Reflect(engine::TypeBuilder<ConsumableIcon>& t) {
    t.Field("numberTxt", &ConsumableIcon::numberTxt).Field("iconImg", &ConsumableIcon::iconImg);
  }
};
