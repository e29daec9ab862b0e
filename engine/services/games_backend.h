#pragma once
// Where the games service keeps its boards. The service itself checks activation, sign-in and
// board ids, and times every answer; a back end only does the work and hands back what it came to,
// from any thread (a back end on the network answers from a thread of its own). The local back end
// keeps the boards in a file; a program may install another one for every games service it starts
// (UseGamesBackends), for example one that talks to a games server.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/leaderboard_store.h"

namespace engine {

struct GamesServiceConfig {
  std::string playerId = "local-player";
  std::string playerName = "Player";
  std::string boardsFile;  // empty: <persistent data>/leaderboards.json

  static GamesServiceConfig Default() { return {}; }
};

// The answer to a score load.
struct LeaderboardData {
  std::string leaderboardId;
  bool valid = false;                           // false: not signed in, unknown board, unreachable
  bool offline = false;                         // the boards could not be reached: the rows, if any, are
                                                // the last ones known
  std::optional<LeaderboardScore> playerScore;  // the local player's entry, when it has one
  std::vector<LeaderboardScore> scores;         // the rows asked for, best first
  int totalScores = 0;
};

// Which rows of a board a load asks for.
enum class ScoreRows { AroundPlayer, Top };

class GamesBackend {
 public:
  virtual ~GamesBackend() = default;
  // Each operation calls `done` exactly once, on any thread, possibly before it returns.
  virtual void SignIn(std::function<void(bool success)> done) = 0;
  // Keeps the score when it beats the player's best on that board.
  virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                           std::function<void(bool success)> done) = 0;
  virtual void LoadScores(const std::string& leaderboardId, ScoreRows rows, int rowCount,
                          std::function<void(LeaderboardData)> done) = 0;
};

// Makes the back end of a games service as it is activated; empty: the local one.
using GamesBackendFactory = std::function<std::unique_ptr<GamesBackend>(const GamesServiceConfig&)>;
// For every games service activated from now on, in this process.
void UseGamesBackends(GamesBackendFactory factory);
// The installed factory's back end for a service activated with `config`; null when none is.
std::unique_ptr<GamesBackend> MakeInstalledGamesBackend(const GamesServiceConfig& config);

// The boards in a file (LeaderboardStore), for one local player.
class LocalGamesBackend : public GamesBackend {
 public:
  LocalGamesBackend(LeaderboardStore& store, GamesServiceConfig config)
      : m_store(store), m_config(std::move(config)) {}

  void SignIn(std::function<void(bool)> done) override { done(true); }
  void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> done) override;
  void LoadScores(const std::string& leaderboardId, ScoreRows rows, int rowCount,
                  std::function<void(LeaderboardData)> done) override;

 private:
  LeaderboardStore& m_store;
  GamesServiceConfig m_config;
};

}  // namespace engine
