#include "engine/content/asset_file.h"

#include <filesystem>

#include "engine/app/application.h"
#include "engine/content/content_json.h"
#include "engine/content/json_file.h"
#include "engine/files/file_io.h"

namespace engine {

SceneObject* AssetFileContext::ResolveObject(const nlohmann::json& reference) {
  Fail("an asset file cannot name scene objects, found " + reference.dump());
}

namespace asset_file {

std::string CheckName(const nlohmann::json& reference, std::string_view what, const LoadContext& ctx) {
  if (!reference.is_string())
    ctx.Fail("expected the name of " + std::string(what) + ", found " + reference.dump());
  const std::string name = reference.get<std::string>();
  bool bad = name.empty() || name.front() == '/' || name.find('\\') != std::string::npos;
  // Checks each part between slashes. The `<=` gives a trailing slash its own empty part: "ui/"
  // yields "ui", then start is 3, equal to the size, and the empty part is refused.
  for (size_t start = 0; !bad && start <= name.size();) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part(name.data() + start, end - start);
    bad = part.empty() || part == "." || part == "..";
    start = end + 1;
  }
  if (bad) ctx.Fail("'" + name + "' is not a valid name for " + std::string(what));
  return name;
}

std::string PathOf(std::string_view folder, std::string_view name, std::string_view extension) {
  std::string path = Application::StreamingContentPath();
  path += '/';
  path += folder;
  path += '/';
  path += name;
  path += extension;
  return path;
}

bool Exists(const std::string& path) {
  // With an error code, a lookup that fails counts as "not there" instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::vector<uint8_t> ReadBytes(const std::string& path, const LoadContext& ctx) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) ctx.Fail(path + " is a folder, not a file");
  try {
    return ReadFileBytes(path, kMaxContentFileBytes);
  } catch (const FileError& e) {
    ctx.Fail(e.what());
  }
}

nlohmann::json ReadJson(const std::string& path, const LoadContext& ctx) {
  const std::vector<uint8_t> bytes = ReadBytes(path, ctx);
  try {
    return ParseContentJson(bytes.data(), bytes.data() + bytes.size());
  } catch (const nlohmann::json::exception& e) {  // parse errors and number overflows
    ctx.Fail(std::string("not valid JSON: ") + e.what());
  }
}

// The result points into `object`, so it is valid only while that document lives unchanged.
const nlohmann::json& Member(const nlohmann::json& object, const char* key, const LoadContext& ctx) {
  if (!object.is_object()) ctx.Fail("expected an object, found " + object.dump());
  auto it = object.find(key);
  if (it == object.end()) ctx.Fail(std::string("missing '") + key + "'");
  return *it;
}

}  // namespace asset_file
}  // namespace engine
