#include "engine/content/json_file.h"

#include <filesystem>

#include "engine/content/content_json.h"
#include "engine/files/file_io.h"
#include "engine/reflect/content_error.h"

namespace engine {

nlohmann::json ReadJsonFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw ContentError(path, "", "", "a folder, not a file");
  std::vector<uint8_t> bytes;
  try {
    if (!FileExists(path)) throw ContentError(path, "", "", "file not found or unreadable");
    bytes = ReadFileBytes(path, kMaxContentFileBytes);
  } catch (const FileError& e) {
    throw ContentError(path, "", "", e.what());
  }
  try {
    return ParseContentJson(bytes.data(), bytes.data() + bytes.size());
  } catch (const nlohmann::json::exception& e) {  // parse errors and number overflows
    throw ContentError(path, "", "", std::string("not valid JSON: ") + e.what());
  }
}

bool IsValidContentName(std::string_view name) {
  // The first-character test stops "..", and the loop below stops "a/b" at its slash.
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
