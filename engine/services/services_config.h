#pragma once
// Per-product settings of the platform services, from <content>/services.json:
//   {"packagePlatform": "Linux", "leaderboards": {"leaderboard_highscores": "<board id>", ...}}
// A content folder without the file gets the defaults (platform "Linux", no leaderboards).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct ServicesConfig {
  static constexpr const char* kFileName = "services.json";

  std::string file;                       // empty when the defaults were taken
  std::string packagePlatform = "Linux";  // folder of the packaged content for this platform
  // Leaderboard ids by the setting name the game knows them by, in file order.
  std::vector<std::pair<std::string, std::string>> leaderboards;

  // The board id of a setting; empty when the setting is absent.
  std::string LeaderboardId(std::string_view setting) const;

  // Raises ContentError for a broken file, naming the key at fault.
  static ServicesConfig Load(const std::string& contentPath);
};

}  // namespace engine
