#pragma once
// The games service's back end on a games server. Sign-in answers at once: the player is an
// anonymous one of this machine, whose account the connection makes (and keeps) in the background,
// so the game takes the same path whether the server answers or not; that keeps a session's replay
// the game it recorded, as the server plays it with the local service. Scores reach the boards
// only with a replay, posted at each game over: a bare report is answered with a refusal.

#include <map>
#include <memory>
#include <string>

#include "app/games_client/server_connection.h"
#include "engine/services/games_backend.h"

namespace app {

class ServerGamesBackend : public engine::GamesBackend {
 public:
  // `boards`: the server's board ("score", "distance") of each leaderboard id the game uses.
  ServerGamesBackend(std::shared_ptr<ServerConnection> connection, std::map<std::string, std::string> boards);

  void SignIn(std::function<void(bool)> done) override { done(true); }
  void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> done) override;
  void LoadScores(const std::string& leaderboardId, engine::ScoreRows rows, int rowCount,
                  std::function<void(engine::LeaderboardData)> done) override;

 private:
  std::shared_ptr<ServerConnection> m_connection;
  std::map<std::string, std::string> m_boards;
  bool m_toldReportsAreReplays = false;
};

}  // namespace app
