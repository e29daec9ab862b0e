/*
 * Asks the games service for a board's identifier on each call and caches nothing here.
 */
#include "game/services/gpgs_ids.h"

#include "engine/services/games_service.h"

std::string GPGSIds::leaderboard_highscores() {
  return engine::GamesService::Get().LeaderboardId(k_HighscoresSetting);
}

std::string GPGSIds::leaderboard_distance() {
  return engine::GamesService::Get().LeaderboardId(k_DistanceSetting);
}
