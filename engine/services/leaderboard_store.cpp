#include "engine/services/leaderboard_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/file_io.h"

namespace engine {
namespace {

// 4 MiB, the size limit handed to the file reader.
constexpr size_t kMaxFileBytes = 4u << 20;
constexpr int kFormat = 1;

}  // namespace

void LeaderboardStore::Open(std::string path) {
  m_path = std::move(path);
  m_boards.clear();
  m_usable = false;
  AtomicFileWriter::RemoveAbandonedTemporaryFiles(m_path);
  std::vector<uint8_t> bytes;
  try {
    if (!FileExists(m_path)) {
      m_usable = true;
      return;
    }
    bytes = ReadFileBytes(m_path, kMaxFileBytes);
  } catch (const FileError& e) {
    Log::Error(std::string("Leaderboards unavailable: ") + e.what());
    return;
  }
  Boards boards;
  const std::string fault = Parse(bytes, boards);
  if (fault.empty()) {
    m_boards = std::move(boards);
    m_usable = true;
    return;
  }
  try {
    const std::string aside = MoveAside(m_path, "damaged");
    Log::Warning("The leaderboards file " + m_path + " is damaged (" + fault + "); it was kept as " + aside +
                 " and the leaderboards start empty");
    m_usable = true;
  } catch (const FileError& e) {
    Log::Error("The leaderboards file " + m_path + " is damaged (" + fault +
               ") and could not be set aside; leaderboards unavailable: " + e.what());
  }
}

// Returns an empty string for a good file, or a description of the first fault, at which it stops.
std::string LeaderboardStore::Parse(const std::vector<uint8_t>& bytes, Boards& boards) {
  const nlohmann::ordered_json doc =
      nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "expected an object";
  if (!doc.contains("format") || doc["format"] != kFormat) return "expected \"format\": 1";
  if (!doc.contains("boards") || !doc["boards"].is_object()) return "expected an object \"boards\"";
  for (const auto& [boardId, list] : doc["boards"].items()) {
    const std::string where = "board '" + boardId + "'";
    if (!list.is_array()) return where + ": expected a list of scores";
    std::set<std::string> players;
    for (const auto& item : list) {
      // The type tests come before each get, which would throw on a value of another type.
      if (!item.is_object() || !item.contains("player") || !item["player"].is_string() ||
          item["player"].get<std::string>().empty() || !item.contains("name") || !item["name"].is_string() ||
          !item.contains("score") || !item["score"].is_number_integer())
        return where + ": expected scores as {\"player\": id, \"name\": text, \"score\": whole number}";
      Entry entry{item["player"].get<std::string>(), item["name"].get<std::string>(), 0};
      // The library holds non-negative whole numbers as unsigned. Without this test
      // 9223372036854775808 would be read as a negative score.
      if (item["score"].is_number_unsigned() && item["score"].get<uint64_t>() > uint64_t(INT64_MAX))
        return where + ": the score of player '" + entry.playerId + "' is too large";
      entry.value = item["score"].get<int64_t>();
      // Submit looks up and replaces a single entry per player, so a second one would stay behind
      // with an old score.
      if (!players.insert(entry.playerId).second)
        return where + ": player '" + entry.playerId + "' appears twice";
      // The board is created by its first entry. An empty list therefore adds no board, which
      // Ranked answers just like an unknown one.
      boards[boardId].push_back(std::move(entry));
    }
  }
  return {};
}

bool LeaderboardStore::Submit(const std::string& boardId, const std::string& playerId,
                              const std::string& playerName, int64_t value) {
  if (!m_usable) {
    Log::Error("Score not kept: the leaderboards file " + m_path + " could not be read");
    return false;
  }
  // Work on a copy, so a failed write leaves m_boards untouched.
  Boards next = m_boards;
  std::vector<Entry>& board = next[boardId];
  auto it = std::find_if(board.begin(), board.end(), [&](const Entry& e) { return e.playerId == playerId; });
  // An equal score returns here too, which keeps the player's earlier place among ties and saves a
  // write.
  if (it != board.end() && it->value >= value) return true;
  // The list stays in the order scores were reached, which settles ties between equal scores.
  if (it != board.end()) board.erase(it);
  // If A has 100, B has 120 and A then reaches 120, A moves behind B in the list and ranks second.
  board.push_back({playerId, playerName, value});
  if (!Write(next)) return false;
  m_boards = std::move(next);
  return true;
}

// Produces the layout that Parse accepts, entries in list order. Always writes every board, not
// just the changed one.
bool LeaderboardStore::Write(const Boards& boards) const {
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["boards"] = nlohmann::ordered_json::object();
  for (const auto& [boardId, entries] : boards) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& e : entries)
      list.push_back({{"player", e.playerId}, {"name", e.playerName}, {"score", e.value}});
    doc["boards"][boardId] = std::move(list);
  }
  try {
    AtomicFileWriter writer(m_path);
    writer.Write(doc.dump(2) + "\n");
    writer.Commit();
    // Success is reported only after Commit has returned without an exception.
    return true;
  } catch (const FileError& e) {
    Log::Error(std::string("Score not kept: ") + e.what());
    return false;
  }
}

std::vector<LeaderboardScore> LeaderboardStore::Ranked(std::string_view boardId) const {
  std::vector<LeaderboardScore> ranked;
  const auto it = m_boards.find(boardId);
  if (it == m_boards.end()) return ranked;
  for (const Entry& e : it->second) ranked.push_back({e.playerId, e.playerName, e.value, 0});
  // The comparison looks at the value alone; a stable sort leaves equal scores in the order they
  // were reached.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const LeaderboardScore& a, const LeaderboardScore& b) { return a.value > b.value; });
  // Ranks are plain positions, so ties do not share one: 120, 120 and 90 get 1, 2 and 3.
  for (size_t i = 0; i < ranked.size(); ++i) ranked[i].rank = static_cast<int>(i) + 1;
  return ranked;
}

}  // namespace engine
