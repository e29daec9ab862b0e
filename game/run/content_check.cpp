#include "game/run/content_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/json_file.h"
#include "engine/app/application.h"
#include "engine/content/template_library.h"
#include "engine/reflect/content_error.h"
#include "game/character/character_content.h"
#include "game/obstacles/obstacle_content.h"

namespace {

// Looks directly in the folder, not in its subfolders; a missing folder gives an empty list.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified, so sorting keeps the report's order stable.
  std::sort(files.begin(), files.end());
  return files;
}

// Path "A/B" and field "speed" give the key "A/B: speed"; either one alone stands by itself.
ContentFault FaultOf(const engine::ContentError& e) {
  std::string key = e.objectPath();
  if (!e.field().empty()) key += (key.empty() ? "" : ": ") + e.field();
  return {e.file(), key.empty() ? "(file)" : key, e.problem()};
}

}  // namespace

RunContentReport CheckRunContent(const std::string& contentDir) {
  const std::string previous = engine::Application::StreamingContentPath();
  engine::Application::SetStreamingContentPath(contentDir);
  RunContentReport report;
  const std::filesystem::path root(contentDir);
  const std::vector<std::filesystem::path> themes = JsonFilesIn(root / "themes");
  if (themes.empty())
    report.faults.push_back({(root / "themes").string(), "(folder)", "holds no theme file"});
  for (const std::filesystem::path& file : themes) {
    ++report.themes;
    try {
      const ThemeDataDive theme = ReadThemeFile(file.string());
      report.parts += static_cast<int>(theme.LevelParts.levelPartsAll.size());
      for (ContentFault& fault : CheckTheme(theme, file.string())) report.faults.push_back(std::move(fault));
    } catch (const engine::ContentError& e) {
      report.faults.push_back(FaultOf(e));
    }
  }
  for (const std::filesystem::path& file : JsonFilesIn(root / "scenes")) {
    nlohmann::json scene;
    try {
      scene = engine::ReadJsonFile(file.string());
    } catch (const engine::ContentError&) {
      continue;  // scenes that cannot be read as JSON are the scene validator's business
    }
    for (ContentFault& fault : CheckRunManagerTrolleys(scene, file.string()))
      report.faults.push_back(std::move(fault));
  }
  // Templates whose objects cannot be built: characters, accessories, power-ups, obstacles.
  for (const std::string& name : engine::TemplateLibrary::NamesInContent(contentDir)) {
    try {
      engine::SceneObject& root = engine::LoadTemplate(name);
      CheckCharacterContent(root);
      CheckObstacleContent(root);
    } catch (const engine::ContentError& e) {
      ContentFault fault = FaultOf(e);
      if (fault.file.empty()) fault.file = engine::TemplateLibrary::FileOf(name);
      report.faults.push_back(std::move(fault));
    }
  }
  engine::Application::SetStreamingContentPath(previous);
  return report;
}
