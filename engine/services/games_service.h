#pragma once
// The online games service: it is activated with a configuration, signs the local player in (or
// fails), reads and reports leaderboard scores through its back end, and shows a leaderboard
// screen that a front end may draw. Board ids come from the product's settings (services.json).
// The back end is a local stand-in that keeps the boards in a file under the persistent data
// folder, unless the program installed another (games_backend.h). Every answer arrives later, on
// the main thread, from the frame hook. Sign-in outcomes and answer delays can be scripted.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/services/games_backend.h"
#include "engine/services/leaderboard_store.h"
#include "engine/services/pending_answers.h"
#include "engine/services/services_config.h"

namespace engine {

class GamesService : public EngineSystem {
 public:
  static constexpr float kDefaultAnswerSeconds = 0.5f;
  static constexpr const char* kBoardsFileName = "leaderboards.json";

  static GamesService& Get();  // of the current engine

  // Takes the installed back end, or opens the boards file for the local one; the known boards
  // are the leaderboards of services.json. Once; later calls change nothing. Broken settings are
  // logged and leave no boards.
  void Activate(GamesServiceConfig config = GamesServiceConfig::Default());
  bool isActive() const { return m_active; }
  const GamesServiceConfig& config() const { return m_config; }
  // The product's settings, read from the content folder on first use (before activation too).
  const ServicesConfig& settings();
  // The board id of a setting name, for example "leaderboard_highscores"; empty when unknown.
  std::string LeaderboardId(std::string_view setting) { return settings().LeaderboardId(setting); }

  // Asked of the service each time; the game keeps no sign-in state of its own.
  bool IsAuthenticated() const { return m_authenticated; }
  void Authenticate(std::function<void(bool success)> callback);
  // Sign-in requests made since the engine started, answered or not.
  int signInRequests() const { return m_signInRequests; }

  // Keeps the score when it beats the player's best on that board. The callback gets false when
  // not signed in, the board is unknown or the score could not be kept.
  void ReportScore(int64_t score, std::string_view leaderboardId, std::function<void(bool success)> callback);
  // The rows around the local player's entry (or the top rows when it has none).
  void LoadPlayerCenteredScores(std::string_view leaderboardId, int rowCount,
                                std::function<void(const LeaderboardData&)> callback);
  // The best rows of the board.
  void LoadTopScores(std::string_view leaderboardId, int rowCount,
                     std::function<void(const LeaderboardData&)> callback);

  // Asks for the service's own screen of all boards; ignored with a warning when not signed in.
  void ShowLeaderboardUI();
  int leaderboardScreenShows() const { return m_screenShows; }
  Event<> leaderboardScreenRequested;  // for the front end that draws the screen

  // Scripting, for tests and the headless runner.
  void SetSignInSucceeds(bool succeeds) { m_signInSucceeds = succeeds; }
  void SetAnswerSeconds(float seconds) { m_answerSeconds = seconds; }
  void SignOut() { m_authenticated = false; }
  // The local back end's boards (empty when another back end serves).
  const LeaderboardStore& store() const { return m_store; }

  void BeforeFrame() override { m_answers.DeliverDue(); }

 private:
  // Why a request cannot be served; empty when it can.
  std::string Refusal(std::string_view leaderboardId) const;
  bool IsKnownBoard(std::string_view leaderboardId) const;
  void LoadScores(std::string_view leaderboardId, ScoreRows rows, int rowCount,
                  std::function<void(const LeaderboardData&)> callback);

  bool m_active = false;
  bool m_authenticated = false;
  bool m_signInSucceeds = true;
  float m_answerSeconds = kDefaultAnswerSeconds;
  int m_screenShows = 0;
  int m_signInRequests = 0;
  GamesServiceConfig m_config;
  ServicesConfig m_settings;
  bool m_settingsRead = false;
  LeaderboardStore m_store;
  // Declared after what it may refer to, and before the answers: destroyed first, so that no
  // back end's thread outlives the service's state.
  std::unique_ptr<GamesBackend> m_backend;
  PendingAnswers m_answers;
};

}  // namespace engine
