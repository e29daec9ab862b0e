/*
 * Registers the character icon component and binds its image, marker and marker sprites to the
 * names that reflection uses.
 */
#include "game/menu/shop_character_selector.h"

void ShopCharacterSelector::Reflect(engine::TypeBuilder<ShopCharacterSelector>& t) {
  t.Field("icon", &ShopCharacterSelector::icon)
      .Field("Marker", &ShopCharacterSelector::Marker)
      .Field("markerSprites", &ShopCharacterSelector::markerSprites);
}

NIMBORA_REGISTER_COMPONENT(ShopCharacterSelector, "ShopCharacterSelector", engine::Component)
