/*
 * Both functions first check the sign-in with the games service. Reporting gives up without it,
 * while opening the board starts a sign-in and carries on in its callback. Nothing is kept here
 * between calls.
 */
#include "game/services/leaderboards.h"

#include "engine/core/log.h"
#include "engine/services/games_service.h"
#include "game/data/player_data_dive.h"
#include "game/services/gpgs_ids.h"

namespace Leaderboards {

void ReportBestValues() {
  engine::GamesService& games = engine::GamesService::Get();
  if (!games.IsAuthenticated()) {
    engine::Log::Info("Authentification filed");
    return;
  }
  const PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Error("There is no player data whose best values could be reported");
    return;
  }
  // The empty callbacks drop the outcome, so a failed report is not retried here.
  games.ReportScore(data->bestScore(), GPGSIds::leaderboard_highscores(), [](bool) {});
  games.ReportScore(data->bestDistance(), GPGSIds::leaderboard_distance(), [](bool) {});
}

void Open(std::function<void()> onNoConnection) {
  engine::GamesService& games = engine::GamesService::Get();
  if (games.IsAuthenticated()) {
    games.ShowLeaderboardUI();
    return;
  }
  // Signing in from here must work even when the start-up sign-in was switched off.
  games.Activate();
  // The callback moves into the closure because the answer may come after Open has returned.
  games.Authenticate([onNoConnection = std::move(onNoConnection)](bool success) {
    if (success)
      engine::GamesService::Get().ShowLeaderboardUI();
    else if (onNoConnection)
      onNoConnection();
  });
}

}  // namespace Leaderboards
