#include "game/obstacles/collision_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/content/layers.h"

using engine::Layers;

// The layer numbers are written once, in CollisionLayers; the shipped content names the layers
// (scenes and templates refer to them by name). Each game layer is named at the game's number,
// and the content names no layer the game does not know.
TEST(CollisionLayers, ShippedContentNamesEveryGameLayerAtItsNumber) {
  const std::pair<CollisionLayers, std::string> kContentNames[] = {{COIN, "Coin"},
                                                                   {OBSTACLE, "Obstacle"},
                                                                   {POWERUP, "Powerup"},
                                                                   {CHARACTER, "Character"},
                                                                   {CHARACTER_PARTS, "CharacterParts"},
                                                                   {COINFOLDED, "CoinFolded"},
                                                                   {INVINSIBLE, "Invincible"},
                                                                   {ENEMY, "Enemy"}};
  Layers::Load(NIMBORA_CONTENT_DIR);
  for (const auto& [layer, name] : kContentNames) {
    EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
    EXPECT_EQ(Layers::LayerToName(layer), name) << "layer " << layer;
  }
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    const std::string name = Layers::LayerToName(layer);
    if (name.empty() || layer == Layers::kDefault || layer == Layers::kUI) continue;
    bool known = false;
    for (const auto& entry : kContentNames) known = known || entry.first == layer;
    EXPECT_TRUE(known) << "layers.json names layer " << layer << " '" << name
                       << "', which the game does not number";
  }
  Layers::Reset();
}
