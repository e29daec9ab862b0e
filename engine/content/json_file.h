#pragma once
// Reading content files: a JSON document from disk, with failures raised as ContentError that
// name the file (missing, unreadable, not a regular file, or not JSON with the line and column
// of the fault).

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// No content file comes near this; anything larger is not content.
inline constexpr size_t kMaxContentFileBytes = 64u << 20;

nlohmann::json ReadJsonFile(const std::string& path);

// Names of scenes and templates become file names: letters, digits, spaces, '_', '-' and '.',
// not starting with '.', so a name can never leave its folder.
bool IsValidContentName(std::string_view name);

}  // namespace engine
