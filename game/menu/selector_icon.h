#pragma once
// SelectorIcon: one page of the accessory strip, with a marker that tells whether the accessory
// is in use, owned for the displayed character, or neither.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class SelectorIcon : public engine::Component {
  NIMBORA_COMPONENT(SelectorIcon)
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> Marker;
  std::vector<std::shared_ptr<engine::Sprite>> markerSprites =
      std::vector<std::shared_ptr<engine::Sprite>>(3);

  static void Reflect(engine::TypeBuilder<SelectorIcon>& t);
};
