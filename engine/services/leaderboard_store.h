#pragma once
// The leaderboards of the local games service, kept in a JSON file that survives restarts:
//   {"format": 1, "boards": {"<board id>": [{"player": "<id>", "name": "<shown name>", "score": 120}]}}
// A board keeps the best score of each player. The file is outside input: a damaged one is set
// aside with a warning and the boards start empty; one that cannot be read is left alone and
// the store refuses to write over it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LeaderboardScore {
  std::string playerId;
  std::string playerName;
  int64_t value = 0;
  int rank = 0;  // 1 for the best score of the board
};

class LeaderboardStore {
 public:
  // Reads the file (see above); never throws.
  void Open(std::string path);
  const std::string& path() const { return m_path; }
  // False when the file could not be read: nothing may be written then.
  bool usable() const { return m_usable; }

  // Keeps value when it beats the player's score on the board (or the player has none) and
  // writes the file; false (with a logged error) when it could not be written, leaving the
  // board as it was. A lower or equal value changes nothing and succeeds.
  bool Submit(const std::string& boardId, const std::string& playerId, const std::string& playerName,
              int64_t value);
  // The board's scores, best first (equal scores: whoever reached it first), ranks set.
  std::vector<LeaderboardScore> Ranked(std::string_view boardId) const;

 private:
  struct Entry {
    std::string playerId;
    std::string playerName;
    int64_t value = 0;
  };
  using Boards = std::map<std::string, std::vector<Entry>, std::less<>>;

  static std::string Parse(const std::vector<uint8_t>& bytes, Boards& boards);
  bool Write(const Boards& boards) const;

  std::string m_path;
  bool m_usable = false;
  Boards m_boards;
};

}  // namespace engine
