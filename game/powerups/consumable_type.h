#pragma once
// The kinds of power-up; the player data keys its power-up stock by them.

enum class ConsumableType {
  NONE = 0,
  COIN_MAG = 1,
  SCORE_MULTIPLAYER = 2,
  INVINCIBILITY = 3,
  EXTRALIFE = 4,
  ZOOM = 5,
  MAX_COUNT = 6
};
