#pragma once
// The physics layers that the world's objects are put on. The character itself is on layer 11;
// struck obstacles move to INVINSIBLE until their pool takes them back.

enum CollisionLayers : int {
  COIN = 8,
  OBSTACLE = 9,
  POWERUP = 10,
  COINFOLDED = 13,
  INVINSIBLE = 14,
  ENEMY = 15,
};
