#pragma once
// The physics layers that the world's objects are put on: the one list of their numbers. Content
// names them in content/layers.json (a test holds the two together). The character is on
// CHARACTER, its limbs on CHARACTER_PARTS; struck obstacles move to INVINSIBLE until their pool
// takes them back.

enum CollisionLayers : int {
  COIN = 8,
  OBSTACLE = 9,
  POWERUP = 10,
  CHARACTER = 11,
  CHARACTER_PARTS = 12,
  COINFOLDED = 13,
  INVINSIBLE = 14,
  ENEMY = 15,
};

// The mask that selects one layer in an overlap query.
constexpr int LayerMask(CollisionLayers layer) {
  return 1 << layer;
}
