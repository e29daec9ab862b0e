// "nimbora content list": what the content holds, the themes with their parts per stage, the
// characters and the accessories; with --json as one JSON object.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/cli/command.h"
#include "app/cli/content_group.h"
#include "engine/app/application.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/reflect/content_error.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/frame/theme_data_dive.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Looks only at the folder itself, not below it. A missing folder gives an empty list rather than
// an error, so content without themes or templates still lists.
std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // The order of a directory walk is unspecified; sorting keeps the printed list the same from run
  // to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The command line parser writes the --json flag here, and List reads it once parsing is done.
bool g_listJson = false;

int List(const AppOptions& options) {
  engine::Engine engine;
  const std::string root =
      options.contentDir.empty() ? engine::Application::StreamingContentPath() : options.contentDir;
  engine::Application::SetStreamingContentPath(root);
  // The ordered JSON type keeps keys in the order they are added. Creating the three arrays up
  // front makes a group with nothing in it print as [] instead of being absent.
  nlohmann::ordered_json out;
  out["themes"] = nlohmann::ordered_json::array();
  out["characters"] = nlohmann::ordered_json::array();
  out["accessories"] = nlohmann::ordered_json::array();
  // A file that cannot be read is reported and sets the exit code to 1, but the loops go on, so
  // the remaining files are still listed.
  int status = 0;
  for (const fs::path& file : JsonFilesIn(fs::path(root) / "themes")) {
    try {
      const ThemeDataDive theme = ReadThemeFile(file.string());
      const std::vector<int>& counts = theme.LevelParts.countStageParts;
      nlohmann::ordered_json stages = nlohmann::ordered_json::array();
      // The counts are running totals over the stages, so each stage is the difference from the
      // one before: totals 4, 9, 15 give 4, 5, 6 parts.
      for (size_t k = 0; k < counts.size(); ++k) stages.push_back(counts[k] - (k == 0 ? 0 : counts[k - 1]));
      out["themes"].push_back({{"name", theme.themeName}, {"stages", stages}});
    } catch (const engine::ContentError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      status = 1;
    }
  }
  for (const fs::path& file : JsonFilesIn(fs::path(root) / "templates")) {
    try {
      // Templates are loaded by name, which is the file name without folder and extension:
      // templates/abc.json is asked for as abc.
      engine::SceneObject& original = engine::LoadTemplate(file.stem().string());
      for (const Character* character : original.GetComponentsInChildren<Character>(true))
        out["characters"].push_back(character->characterName);
      for (const CharacterAccessories* accessory :
           original.GetComponentsInChildren<CharacterAccessories>(true))
        out["accessories"].push_back(accessory->accessoryName);
    } catch (const engine::ContentError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      status = 1;
    }
  }
  // Errors went to standard error, so standard output holds nothing but this one line of JSON and
  // can be piped into a parser.
  if (g_listJson) {
    std::printf("%s\n", out.dump().c_str());
    return status;
  }
  std::printf("themes:\n");
  for (const auto& theme : out["themes"]) {
    std::string stages;
    for (const auto& n : theme["stages"])
      stages += (stages.empty() ? "" : " ") + std::to_string(n.get<int>());
    std::printf("  %s: parts per stage %s\n", theme["name"].get<std::string>().c_str(), stages.c_str());
  }
  // Each word serves both as the printed heading and as the key into the collected JSON, so it
  // must match the keys set above.
  for (const char* group : {"characters", "accessories"}) {
    std::printf("%s:%s\n", group, out[group].empty() ? " none" : "");
    for (const auto& name : out[group]) std::printf("  %s\n", name.get<std::string>().c_str());
  }
  return status;
}

}  // namespace

NIMBORA_CLI_COMMAND({[](CLI::App& program) {
                       CLI::App* list = ContentGroup(program)->add_subcommand(
                           "list",
                           "List the themes with their parts per stage, the characters and the accessories");
                       list->add_flag("--json", g_listJson, "Print one JSON object");
                       return list;
                     },
                     List});

}  // namespace app
