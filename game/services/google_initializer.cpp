#include "game/services/google_initializer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/services/games_service.h"
#include "game/data/player_data_dive.h"
#include "game/services/gpgs_ids.h"
#include "game/services/leaderboards.h"

namespace {

// Asks for the player's own entry of a board and offers its value to `offer`. Boards keep
// 64-bit values; the local bests are 32-bit, so a larger value is offered as the largest.
void TakeOverBest(const std::string& board, void (PlayerDataDive::*offer)(int)) {
  engine::GamesService::Get().LoadPlayerCenteredScores(
      board, 1, [offer](const engine::LeaderboardData& data) {
        PlayerDataDive* player = PlayerDataDive::Instance();
        if (!data.valid || !data.playerScore || !player) return;
        constexpr int64_t lowest = std::numeric_limits<int>::min();
        constexpr int64_t highest = std::numeric_limits<int>::max();
        const int best = static_cast<int>(std::clamp(data.playerScore->value, lowest, highest));
        (player->*offer)(best);
      });
}

}  // namespace

void GoogleInitializer::Start() {
  if (!sAutoAuthenticate) return;
  engine::GamesService& games = engine::GamesService::Get();
  games.Activate(engine::GamesServiceConfig::Default());
  // The answer may come after this component is gone: it must not reach back into it.
  games.Authenticate([](bool success) {
    if (!success) {
      engine::Log::Warning("Failed to sign in with Google Play Games.");
      return;
    }
    TakeOverBest(GPGSIds::leaderboard_highscores(), &PlayerDataDive::SetBestScore);
    TakeOverBest(GPGSIds::leaderboard_distance(), &PlayerDataDive::SetBestDistance);
    Leaderboards::ReportBestValues();
    engine::Log::Info("Login successful!");
  });
}

NIMBORA_REGISTER_COMPONENT(GoogleInitializer, "GoogleInitializer", engine::Component)
