#include "app/games_client/server_games_backend.h"

#include <cmath>

#include "engine/core/log.h"

namespace app {

ServerGamesBackend::ServerGamesBackend(std::shared_ptr<ServerConnection> connection,
                                       std::map<std::string, std::string> boards)
    : m_connection(std::move(connection)), m_boards(std::move(boards)) {}

void ServerGamesBackend::ReportScore(const std::string&, int64_t, std::function<void(bool)> done) {
  if (!m_toldReportsAreReplays)
    engine::Log::Info("The games server ranks the runs it replays: each run goes to it with its replay");
  m_toldReportsAreReplays = true;
  done(false);
}

void ServerGamesBackend::LoadScores(const std::string& leaderboardId, engine::ScoreRows rows, int rowCount,
                                    std::function<void(engine::LeaderboardData)> done) {
  const auto board = m_boards.find(leaderboardId);
  if (board == m_boards.end()) {
    engine::Log::Warning("Scores not loaded: the games server keeps no board for '" + leaderboardId + "'");
    done({leaderboardId});
    return;
  }
  m_connection->ReadBoard(board->second, rows == engine::ScoreRows::AroundPlayer, rowCount,
                          [leaderboardId, done = std::move(done)](BoardReading reading) {
                            engine::LeaderboardData data;
                            data.leaderboardId = leaderboardId;
                            data.valid = reading.known;
                            data.offline = !reading.reached;
                            for (const BoardEntry& entry : reading.board.entries) {
                              // Distances are kept to the centimetre; the boards show whole units, as the
                              // game does.
                              engine::LeaderboardScore score{std::to_string(entry.player), entry.name,
                                                             static_cast<int64_t>(std::floor(entry.value)),
                                                             static_cast<int>(entry.rank)};
                              if (reading.playerId != 0 && entry.player == reading.playerId)
                                data.playerScore = score;
                              data.scores.push_back(std::move(score));
                            }
                            data.totalScores = static_cast<int>(data.scores.size());
                            done(std::move(data));
                          });
}

}  // namespace app
