#pragma once
// The identifiers of the game's two online leaderboards. They are issued per product by the
// games service, so they are read from the product's settings (services.json) by setting name.

#include <string>

class GPGSIds {
 public:
  static constexpr const char* k_HighscoresSetting = "leaderboard_highscores";
  static constexpr const char* k_DistanceSetting = "leaderboard_distance";

  // The best-score board; empty when the product's settings name none.
  static std::string leaderboard_highscores();
  // The best-distance board; empty when the product's settings name none.
  static std::string leaderboard_distance();
};
