/*
 * Joins a relative path to the application's persistent data folder after refusing forms that
 * point elsewhere. The file itself need not exist.
 */
#include "game/run/data_folder_file.h"

#include <filesystem>
#include <stdexcept>

#include "engine/app/application.h"

std::string DataFolderFile(std::string_view relative) {
  const std::filesystem::path path(relative);
  const std::string quoted = "\"" + std::string(relative) + "\"";
  if (relative.empty())
    throw std::invalid_argument("The file path \"\" is empty: name a file inside the data folder");
  // On Windows, "\a.txt" has a root directory without being absolute, and joining it would drop
  // the data folder.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    throw std::invalid_argument("The file path " + quoted +
                                " is absolute: it must be relative to the data folder");
  // Whole parts are compared, so a name like "a..b" passes.
  for (const auto& part : path)
    if (part == "..")
      throw std::invalid_argument("The file path " + quoted + " leaves the data folder through \"..\"");
  return (std::filesystem::path(engine::Application::PersistentDataPath()) / path).string();
}
