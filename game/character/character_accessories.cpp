/*
 * Describes the accessory's fields to the reflection system and registers the class as a
 * component; it has no behaviour here, since Character reads the fields and does the placing.
 */
#include "game/character/character_accessories.h"

void CharacterAccessories::Reflect(engine::TypeBuilder<CharacterAccessories>& t) {
  t.Field("accessoryName", &CharacterAccessories::accessoryName)
      .Field("cost", &CharacterAccessories::cost)
      .Field("premiumCost", &CharacterAccessories::premiumCost)
      .Field("accessoryIcon", &CharacterAccessories::accessoryIcon)
      .Field("accessoryParent", &CharacterAccessories::accessoryParent)
      .Field("accessoriesPositionData", &CharacterAccessories::accessoriesPositionData);
}

NIMBORA_REGISTER_COMPONENT(CharacterAccessories, "CharacterAccessories", engine::Component)
