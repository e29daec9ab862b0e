#pragma once
// ShopCharacterSelector: one icon of a character strip, with a marker that tells whether the
// character is in use, owned, or neither.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class ShopCharacterSelector : public engine::Component {
  NIMBORA_COMPONENT(ShopCharacterSelector)
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> Marker;
  std::vector<std::shared_ptr<engine::Sprite>> markerSprites =
      std::vector<std::shared_ptr<engine::Sprite>>(3);

  static void Reflect(engine::TypeBuilder<ShopCharacterSelector>& t);
};
