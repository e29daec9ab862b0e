/*
 * Goes through the theme files until one carries the chosen name, then calls PracticeView with the
 * part and drops its result. An invalid_argument or ContentError thrown on the way becomes the
 * returned text.
 */
#include "app/desktop/practice_check.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/app/application.h"
#include "engine/reflect/content_error.h"

namespace app {

std::string CheckPracticeChoice(const PracticeChoice& choice) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(engine::Application::StreamingContentPath()) / "themes";
  std::vector<fs::path> files;
  std::error_code error;
  // With the error_code overload, a folder that cannot be opened yields no entries instead of
  // throwing, and the answer names "none".
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the listed names in a stable order.
  std::sort(files.begin(), files.end());
  std::string names;
  try {
    for (const fs::path& file : files) {
      const ThemeDataDive theme = ReadThemeFile(file.string());
      if (theme.themeName == choice.theme) {
        PracticeView(theme, choice.part);
        return {};
      }
      names += (names.empty() ? "'" : ", '") + theme.themeName + "'";
    }
  } catch (const std::invalid_argument& e) {
    return e.what();
  } catch (const engine::ContentError& e) {
    return std::string("broken content: ") + e.what();
  }
  return "no theme '" + choice.theme + "' in " + folder.string() +
         "; the themes are: " + (names.empty() ? "none" : names);
}

}  // namespace app
