#include "app/server/store.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <pqxx/pqxx>
#include <sstream>

namespace server {
namespace {

namespace fs = std::filesystem;

// Held while migrating, so that servers starting together migrate one after the other.
constexpr int64_t kMigrationLock = 0x6e696d626f7261;

std::vector<BoardEntry> Entries(const pqxx::result& rows) {
  std::vector<BoardEntry> entries;
  for (const auto& row : rows)
    entries.push_back(
        {row[0].as<int64_t>(), row[1].as<int64_t>(), row[2].as<std::string>(), row[3].as<double>()});
  return entries;
}

}  // namespace

// A few open connections, lent to one caller at a time; a broken one is dropped and a new one made
// for the next caller, so the server lives through a database restart.
class Store::Pool {
 public:
  Pool(std::string address, int size) : m_address(std::move(address)), m_spare(std::max(1, size)) {}

  template <typename Work>
  auto With(Work&& work) {
    std::unique_ptr<pqxx::connection> connection = Take();
    try {
      auto result = work(*connection);
      Give(std::move(connection));
      return result;
    } catch (const pqxx::broken_connection& e) {
      Give(nullptr);
      throw StoreError(std::string("the database connection broke: ") + e.what());
    } catch (const pqxx::sql_error& e) {
      Give(std::move(connection));
      throw StoreError(std::string("the database refused a statement: ") + e.what());
    }
  }

 private:
  std::unique_ptr<pqxx::connection> Take() {
    std::unique_lock lock(m_mutex);
    m_free.wait(lock, [&] { return !m_idle.empty() || m_spare > 0; });
    if (!m_idle.empty()) {
      std::unique_ptr<pqxx::connection> connection = std::move(m_idle.back());
      m_idle.pop_back();
      if (connection->is_open()) return connection;
    } else {
      --m_spare;
    }
    lock.unlock();
    try {
      return std::make_unique<pqxx::connection>(m_address);
    } catch (const std::exception& e) {
      Give(nullptr);
      throw StoreError(std::string("cannot connect to the database: ") + e.what());
    }
  }

  void Give(std::unique_ptr<pqxx::connection> connection) {
    {
      const std::lock_guard lock(m_mutex);
      if (connection)
        m_idle.push_back(std::move(connection));
      else
        ++m_spare;
    }
    m_free.notify_one();
  }

  const std::string m_address;
  std::mutex m_mutex;
  std::condition_variable m_free;
  std::vector<std::unique_ptr<pqxx::connection>> m_idle;
  int m_spare;  // connections that may still be opened
};

Store::Store(std::string address, int connections)
    : m_pool(std::make_unique<Pool>(std::move(address), connections)) {}

Store::~Store() = default;

void Store::Migrate(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  if (error) throw StoreError("cannot read the migrations folder " + folder + ": " + error.message());
  if (files.empty()) throw StoreError("the migrations folder " + folder + " holds no .sql file");
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    int version = 0;
    try {
      version = std::stoi(name);
    } catch (const std::exception&) {
      throw StoreError("migration " + file.string() + " does not begin with its version number");
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw StoreError("cannot read migration " + file.string());
    m_pool->With([&](pqxx::connection& connection) {
      pqxx::work tx(connection);
      tx.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
      tx.exec(
          "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
          "applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
      if (tx.exec_params("SELECT 1 FROM schema_migrations WHERE version = $1", version).empty()) {
        tx.exec(text.str());
        tx.exec_params("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)", version, name);
      }
      tx.commit();
      return 0;
    });
  }
}

int64_t Store::AddPlayer(const std::string& name, const std::string& tokenHash) {
  return m_pool->With([&](pqxx::connection& connection) {
    pqxx::work tx(connection);
    const pqxx::row row = tx.exec_params1(
        "INSERT INTO players (name, token_hash) VALUES ($1, $2) RETURNING id", name, tokenHash);
    tx.commit();
    return row[0].as<int64_t>();
  });
}

std::optional<Player> Store::PlayerByTokenHash(const std::string& tokenHash) {
  return m_pool->With([&](pqxx::connection& connection) -> std::optional<Player> {
    pqxx::read_transaction tx(connection);
    const pqxx::result rows = tx.exec_params("SELECT id, name FROM players WHERE token_hash = $1", tokenHash);
    if (rows.empty()) return std::nullopt;
    return Player{rows[0][0].as<int64_t>(), rows[0][1].as<std::string>()};
  });
}

std::optional<StoredRun> Store::RunByReplay(const std::string& replayHash) {
  return m_pool->With([&](pqxx::connection& connection) -> std::optional<StoredRun> {
    pqxx::read_transaction tx(connection);
    const pqxx::result rows = tx.exec_params(
        "SELECT player_id, score, distance, game_seconds FROM runs WHERE replay_hash = $1", replayHash);
    if (rows.empty()) return std::nullopt;
    const pqxx::row row = rows[0];
    return StoredRun{row[0].as<int64_t>(), {row[1].as<int64_t>(), row[2].as<double>(), row[3].as<double>()}};
  });
}

std::optional<int64_t> Store::RecordRun(int64_t player, const RunResult& result,
                                        const std::string& contentHash, const std::string& replayHash,
                                        const std::string& replay) {
  return m_pool->With([&](pqxx::connection& connection) -> std::optional<int64_t> {
    pqxx::work tx(connection);
    const pqxx::result inserted = tx.exec_params(
        "INSERT INTO runs (player_id, score, distance, game_seconds, content_hash, replay_hash, replay) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (replay_hash) DO NOTHING RETURNING id",
        player, result.score, result.distance, result.seconds, contentHash, replayHash, replay);
    if (inserted.empty()) return std::nullopt;
    const int64_t run = inserted[0][0].as<int64_t>();
    for (Board board : {Board::Score, Board::Distance}) {
      const double value = board == Board::Score ? static_cast<double>(result.score) : result.distance;
      tx.exec_params(
          "INSERT INTO bests (board, player_id, value, run_id) VALUES ($1, $2, $3, $4) "
          "ON CONFLICT (board, player_id) DO UPDATE SET value = EXCLUDED.value, run_id = EXCLUDED.run_id "
          "WHERE bests.value < EXCLUDED.value",
          std::string(BoardName(board)), player, value, run);
    }
    tx.commit();
    return run;
  });
}

std::vector<BoardEntry> Store::Top(Board board, int count) {
  return m_pool->With([&](pqxx::connection& connection) {
    pqxx::read_transaction tx(connection);
    return Entries(
        tx.exec_params("SELECT RANK() OVER (ORDER BY b.value DESC), b.player_id, p.name, b.value "
                       "FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1 "
                       "ORDER BY b.value DESC, b.run_id LIMIT $2",
                       std::string(BoardName(board)), count));
  });
}

std::vector<BoardEntry> Store::Around(Board board, int64_t player, int count) {
  return m_pool->With([&](pqxx::connection& connection) {
    pqxx::read_transaction tx(connection);
    return Entries(
        tx.exec_params("WITH ranked AS ("
                       "  SELECT RANK() OVER (ORDER BY b.value DESC) AS rank, b.player_id, p.name, b.value,"
                       "         ROW_NUMBER() OVER (ORDER BY b.value DESC, b.run_id) AS place"
                       "  FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1),"
                       " me AS (SELECT place FROM ranked WHERE player_id = $2) "
                       "SELECT r.rank, r.player_id, r.name, r.value FROM ranked r, me "
                       "WHERE r.place BETWEEN me.place - $3 AND me.place + $3 ORDER BY r.place",
                       std::string(BoardName(board)), player, count));
  });
}

int64_t Store::Rank(Board board, int64_t player) {
  return m_pool->With([&](pqxx::connection& connection) {
    pqxx::read_transaction tx(connection);
    const pqxx::result rows = tx.exec_params(
        "SELECT 1 + (SELECT COUNT(*) FROM bests o WHERE o.board = $1 AND o.value > b.value) "
        "FROM bests b WHERE b.board = $1 AND b.player_id = $2",
        std::string(BoardName(board)), player);
    return rows.empty() ? int64_t{0} : rows[0][0].as<int64_t>();
  });
}

}  // namespace server
