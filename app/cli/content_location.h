#pragma once
// Where the program finds its content when no folder is given: an installed program looks
// beside itself (../share/nimbora/content), a built one falls back to its source tree.

#include <filesystem>

namespace app {

// The first of: the installed content beside `executable`, then `builtIn`. An empty executable
// path (it could not be read) goes straight to `builtIn`.
std::filesystem::path FindContent(const std::filesystem::path& executable,
                                  const std::filesystem::path& builtIn);

// The running program's own file, or an empty path where the system does not say.
std::filesystem::path RunningExecutable();

}  // namespace app
