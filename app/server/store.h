#pragma once
// The store of record on PostgreSQL (libpqxx): players, accepted runs and each player's bests.
// Every value goes to the database as a parameter. A run is committed before its answer is made,
// so what the server said it accepted survives the server. Safe to use from many threads: each
// call borrows one of a few connections.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/server/messages.h"

namespace server {

// The database could not be reached or refused a statement.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Player {
  int64_t id = 0;
  std::string name;
};

// A run already in the store, found by its replay.
struct StoredRun {
  int64_t player = 0;
  RunResult result;
};

class Store {
 public:
  Store(std::string address, int connections);
  ~Store();

  // Applies the migrations of `folder` (NNN_name.sql, in order) that the database has not seen,
  // each in its own transaction; several servers starting at once apply each one once.
  void Migrate(const std::string& folder);

  int64_t AddPlayer(const std::string& name, const std::string& tokenHash);
  std::optional<Player> PlayerByTokenHash(const std::string& tokenHash);

  std::optional<StoredRun> RunByReplay(const std::string& replayHash);
  // Keeps the run and raises the player's bests it beats, in one transaction. Empty when the
  // replay was stored before (by this call's player or another).
  std::optional<int64_t> RecordRun(int64_t player, const RunResult& result, const std::string& contentHash,
                                   const std::string& replayHash, const std::string& replay);

  std::vector<BoardEntry> Top(Board board, int count);
  // The entries around the player's best (`count` on each side), the player's own included; empty
  // when the player has none on the board.
  std::vector<BoardEntry> Around(Board board, int64_t player, int count);
  // The player's place on the board, 0 without an entry.
  int64_t Rank(Board board, int64_t player);

 private:
  class Pool;
  std::unique_ptr<Pool> m_pool;
};

}  // namespace server
