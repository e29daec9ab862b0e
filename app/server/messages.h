#pragma once
// The JSON the server reads and writes. A request that cannot be read gives a RequestError with
// the HTTP status to answer and a reason naming the field.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/board_entry.h"

namespace server {

class RequestError : public std::runtime_error {
 public:
  RequestError(int status, const std::string& reason) : std::runtime_error(reason), m_status(status) {}
  int status() const { return m_status; }

 private:
  int m_status;
};

enum class Board { Score, Distance };
const char* BoardName(Board board);
// Throws RequestError (404) for a board that does not exist.
Board ParseBoard(const std::string& name);

// POST /v1/players
struct SignInRequest {
  std::string name;
};
SignInRequest ParseSignIn(const std::string& body);

// POST /v1/scores: what the client says its run reached, and the replay that must reach it.
struct ScoreClaim {
  int64_t score = 0;
  double distance = 0.0;
  std::string replay;
};
ScoreClaim ParseScoreClaim(const std::string& body);

using app::BoardEntry;

// What a run the server played came to.
struct RunResult {
  int64_t score = 0;
  double distance = 0.0;
  double seconds = 0.0;
};

std::string ErrorJson(const std::string& reason);
std::string SignedInJson(int64_t player, const std::string& name, const std::string& token);
std::string AcceptedJson(const RunResult& result, bool repeated, int64_t scoreRank, int64_t distanceRank);
std::string BoardJson(Board board, const std::vector<BoardEntry>& entries);
// GET /v1/health: the verification queue, and what verifying has cost so far.
std::string HealthJson(size_t waiting, int workers, int64_t verified, double cpuSeconds);

}  // namespace server
