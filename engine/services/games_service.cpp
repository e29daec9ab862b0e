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
  settings();
  m_backend = MakeInstalledGamesBackend(m_config);
  if (m_backend) return;
  if (m_config.boardsFile.empty())
    m_config.boardsFile = Application::PersistentDataPath() + "/" + kBoardsFileName;
  m_store.Open(m_config.boardsFile);
  m_backend = std::make_unique<LocalGamesBackend>(m_store, m_config);
}

const ServicesConfig& GamesService::settings() {
  if (m_settingsRead) return m_settings;
  // Set before loading, so broken settings are logged once and not read again; m_settings then
  // keeps its defaults.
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
  auto answer = std::make_shared<bool>(false);
  const std::function<void()> ready =
      m_answers.AddAwaited(m_answerSeconds, [this, answer, callback = std::move(callback)] {
        if (*answer) m_authenticated = true;
        if (callback) callback(*answer);
      });
  if (!m_active) {
    Log::Error("Sign-in refused: the games service is not activated");
    ready();
    return;
  }
  if (!m_signInSucceeds) {
    ready();
    return;
  }
  m_backend->SignIn([answer, ready](bool success) {
    *answer = success;
    ready();
  });
}

// Matches the board ids, not the setting names they are listed under.
bool GamesService::IsKnownBoard(std::string_view leaderboardId) const {
  return std::any_of(m_settings.leaderboards.begin(), m_settings.leaderboards.end(),
                     [&](const auto& setting) { return setting.second == leaderboardId; });
}

std::string GamesService::Refusal(std::string_view leaderboardId) const {
  if (!m_active) return "the games service is not activated";
  if (!m_authenticated) return "the player is not signed in";
  if (!IsKnownBoard(leaderboardId))
    return "there is no leaderboard with the id '" + std::string(leaderboardId) + "'";
  return {};
}

void GamesService::ReportScore(int64_t score, std::string_view leaderboardId,
                               std::function<void(bool)> callback) {
  auto answer = std::make_shared<bool>(false);
  const std::function<void()> ready =
      m_answers.AddAwaited(m_answerSeconds, [answer, callback = std::move(callback)] {
        if (callback) callback(*answer);
      });
  if (const std::string why = Refusal(leaderboardId); !why.empty()) {
    Log::Warning("Score not reported: " + why);
    ready();
    return;
  }
  m_backend->ReportScore(std::string(leaderboardId), score, [answer, ready](bool success) {
    *answer = success;
    ready();
  });
}

void GamesService::LoadScores(std::string_view leaderboardId, ScoreRows rows, int rowCount,
                              std::function<void(const LeaderboardData&)> callback) {
  auto answer = std::make_shared<LeaderboardData>();
  answer->leaderboardId = std::string(leaderboardId);
  const std::function<void()> ready =
      m_answers.AddAwaited(m_answerSeconds, [answer, callback = std::move(callback)] {
        if (callback) callback(*answer);
      });
  if (const std::string why = Refusal(leaderboardId); !why.empty()) {
    Log::Warning("Scores not loaded: " + why);
    ready();
    return;
  }
  m_backend->LoadScores(std::string(leaderboardId), rows, rowCount, [answer, ready](LeaderboardData data) {
    *answer = std::move(data);
    ready();
  });
}

void GamesService::LoadPlayerCenteredScores(std::string_view leaderboardId, int rowCount,
                                            std::function<void(const LeaderboardData&)> callback) {
  LoadScores(leaderboardId, ScoreRows::AroundPlayer, rowCount, std::move(callback));
}

void GamesService::LoadTopScores(std::string_view leaderboardId, int rowCount,
                                 std::function<void(const LeaderboardData&)> callback) {
  LoadScores(leaderboardId, ScoreRows::Top, rowCount, std::move(callback));
}

void GamesService::ShowLeaderboardUI() {
  // Before activation this gives the same warning, since nobody can be signed in then.
  if (!m_active || !m_authenticated) {
    Log::Warning("Leaderboard screen not shown: the player is not signed in");
    return;
  }
  ++m_screenShows;
  leaderboardScreenRequested.Invoke();
}

}  // namespace engine
