#pragma once
// An accessory: its name, prices, icon, the body part it is worn on, and how it sits on each
// character. The accessory's own sprite renderer holds the picture that goes on the body part.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "game/character/character_id.h"

// Where the accessory sits on one character: the body part's local placement.
struct PositionData {
  engine::Vec3 position{0.0f};
  engine::Vec3 rotation{0.0f};  // Euler angles, degrees
  engine::Vec3 scale{0.0f};     // scale.x == 0: the accessory does not fit that character
  int orderInLayer = 0;         // editor value; not applied

  static void Reflect(engine::TypeBuilder<PositionData>& t) {
    t.Field("position", &PositionData::position)
        .Field("rotation", &PositionData::rotation)
        .Field("scale", &PositionData::scale)
        .Field("orderInLayer", &PositionData::orderInLayer);
  }
};

class CharacterAccessories : public engine::Component {
  NIMBORA_COMPONENT(CharacterAccessories)
 public:
  std::string accessoryName;
  int cost = 0;
  int premiumCost = 0;
  std::shared_ptr<engine::Sprite> accessoryIcon;
  AccessoryParent accessoryParent = AccessoryParent::HEAD;
  std::vector<PositionData> accessoriesPositionData;  // indexed by CharacterID

  static void Reflect(engine::TypeBuilder<CharacterAccessories>& t);
};
