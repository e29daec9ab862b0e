#pragma once
// What is recorded when the character dies: who, killed by what, in which theme, with what.

#include <string>

struct DeathEvent {
  std::string character;
  std::string obstacleType;  // class name of the killer, e.g. "ObstacleBird"
  std::string themeUsed;
  int coins = 0;
  int premium = 0;
  int score = 0;
  float worldDistance = 0.0f;
};
