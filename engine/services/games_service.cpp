#include "engine/services/games_service.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"

namespace engine {

GamesService& GamesService::Get() {
  return Engine::Get().GetSystem<GamesService>();
}

void GamesService::Activate(GamesServiceConfig config) {
  if (m_active) return;
  m_active = true;
  m_config = std::move(config);
  if (m_config.boardsFile.empty())
    m_config.boardsFile = Application::PersistentDataPath() + "/" + kBoardsFileName;
  settings();
  m_store.Open(m_config.boardsFile);
}

const ServicesConfig& GamesService::settings() {
  if (m_settingsRead) return m_settings;
  m_settingsRead = true;
  try {
    m_settings = ServicesConfig::Load(Application::StreamingContentPath());
  } catch (const ContentError& e) {
    Log::Error(std::string("Games service without leaderboards: ") + e.what());
  }
  return m_settings;
}

void GamesService::Authenticate(std::function<void(bool)> callback) {
  ++m_signInRequests;
  bool success = m_signInSucceeds;
  if (!m_active) {
    Log::Error("Sign-in refused: the games service is not activated");
    success = false;
  }
  m_answers.Add(m_answerSeconds, [this, success, callback = std::move(callback)] {
    if (success) m_authenticated = true;
    if (callback) callback(success);
  });
}

bool GamesService::IsKnownBoard(std::string_view leaderboardId) const {
  return std::any_of(m_settings.leaderboards.begin(), m_settings.leaderboards.end(),
                     [&](const auto& setting) { return setting.second == leaderboardId; });
}

std::string GamesService::Refusal(std::string_view leaderboardId) const {
  if (!m_active) return "the games service is not activated";
  if (!m_authenticated) return "the player is not signed in";
  if (!IsKnownBoard(leaderboardId))
    return "there is no leaderboard with the id '" + std::string(leaderboardId) + "'";
  if (!m_store.usable()) return "the leaderboards file could not be read";
  return {};
}

void GamesService::ReportScore(int64_t score, std::string_view leaderboardId,
                               std::function<void(bool)> callback) {
  bool success = false;
  if (const std::string why = Refusal(leaderboardId); !why.empty())
    Log::Warning("Score not reported: " + why);
  else
    success = m_store.Submit(std::string(leaderboardId), m_config.playerId, m_config.playerName, score);
  m_answers.Add(m_answerSeconds, [success, callback = std::move(callback)] {
    if (callback) callback(success);
  });
}

void GamesService::LoadPlayerCenteredScores(std::string_view leaderboardId, int rowCount,
                                            std::function<void(const LeaderboardData&)> callback) {
  LeaderboardData data;
  data.leaderboardId = std::string(leaderboardId);
  if (const std::string why = Refusal(leaderboardId); !why.empty()) {
    Log::Warning("Scores not loaded: " + why);
  } else {
    data.valid = true;
    const std::vector<LeaderboardScore> ranked = m_store.Ranked(leaderboardId);
    data.totalScores = static_cast<int>(ranked.size());
    const auto mine = std::find_if(ranked.begin(), ranked.end(), [&](const LeaderboardScore& s) {
      return s.playerId == m_config.playerId;
    });
    const size_t rows = static_cast<size_t>(std::max(0, rowCount));
    size_t first = 0;
    if (mine != ranked.end()) {
      data.playerScore = *mine;
      const size_t at = static_cast<size_t>(mine - ranked.begin());
      first = at - std::min(at, (rows - (rows > 0 ? 1 : 0)) / 2);
      if (first + rows > ranked.size()) first = ranked.size() > rows ? ranked.size() - rows : 0;
    }
    for (size_t i = first; i < ranked.size() && i < first + rows; ++i) data.scores.push_back(ranked[i]);
  }
  m_answers.Add(m_answerSeconds, [data = std::move(data), callback = std::move(callback)] {
    if (callback) callback(data);
  });
}

void GamesService::ShowLeaderboardUI() {
  if (!m_active || !m_authenticated) {
    Log::Warning("Leaderboard screen not shown: the player is not signed in");
    return;
  }
  ++m_screenShows;
  leaderboardScreenRequested.Invoke();
}

}  // namespace engine
