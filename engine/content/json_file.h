#pragma once
// Reading content files: a JSON document from disk, with failures raised as ContentError that
// name the file (missing, unreadable, or not JSON with the line and column of the fault).

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

nlohmann::json ReadJsonFile(const std::string& path);

// Names of scenes and templates become file names: letters, digits, spaces, '_', '-' and '.',
// not starting with '.', so a name can never leave its folder.
bool IsValidContentName(std::string_view name);

}  // namespace engine
