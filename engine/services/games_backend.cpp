#include "engine/services/games_backend.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

GamesBackendFactory& Factory() {
  static GamesBackendFactory factory;
  return factory;
}

}  // namespace

void UseGamesBackends(GamesBackendFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<GamesBackend> MakeInstalledGamesBackend(const GamesServiceConfig& config) {
  return Factory() ? Factory()(config) : nullptr;
}

void LocalGamesBackend::ReportScore(const std::string& leaderboardId, int64_t score,
                                    std::function<void(bool)> done) {
  if (!m_store.usable()) {
    Log::Warning("Score not reported: the leaderboards file could not be read");
    done(false);
    return;
  }
  done(m_store.Submit(leaderboardId, m_config.playerId, m_config.playerName, score));
}

void LocalGamesBackend::LoadScores(const std::string& leaderboardId, ScoreRows rows, int rowCount,
                                   std::function<void(LeaderboardData)> done) {
  LeaderboardData data;
  data.leaderboardId = leaderboardId;
  if (!m_store.usable()) {
    Log::Warning("Scores not loaded: the leaderboards file could not be read");
    done(std::move(data));
    return;
  }
  data.valid = true;
  const std::vector<LeaderboardScore> ranked = m_store.Ranked(leaderboardId);
  data.totalScores = static_cast<int>(ranked.size());
  const auto mine = std::find_if(ranked.begin(), ranked.end(),
                                 [&](const LeaderboardScore& s) { return s.playerId == m_config.playerId; });
  const size_t count = static_cast<size_t>(std::max(0, rowCount));
  size_t first = 0;
  if (mine != ranked.end()) {
    data.playerScore = *mine;
    if (rows == ScoreRows::AroundPlayer) {
      const size_t at = static_cast<size_t>(mine - ranked.begin());
      first = at - std::min(at, (count - (count > 0 ? 1 : 0)) / 2);
      if (first + count > ranked.size()) first = ranked.size() > count ? ranked.size() - count : 0;
    }
  }
  for (size_t i = first; i < ranked.size() && i < first + count; ++i) data.scores.push_back(ranked[i]);
  done(std::move(data));
}

}  // namespace engine
