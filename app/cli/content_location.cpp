#include "app/cli/content_location.h"

#include <system_error>

namespace app {

std::filesystem::path FindContent(const std::filesystem::path& executable,
                                  const std::filesystem::path& builtIn) {
  if (!executable.empty()) {
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "share" / "nimbora" / "content";
    std::error_code error;
    // The game settings file marks a content folder; a stray empty folder is not one.
    if (std::filesystem::is_regular_file(installed / "game.json", error)) return installed;
  }
  return builtIn;
}

std::filesystem::path RunningExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

}  // namespace app
