/*
 * Loads the product's service settings from the content folder and looks up board ids in them. A
 * missing file is accepted and gives default settings, while an unreadable or malformed one ends
 * in a ContentError that carries the path. Keys are checked one by one, so the first bad setting
 * stops the load and no partial config is returned.
 */
#include "engine/services/services_config.h"

#include <nlohmann/json.hpp>

#include "engine/content/json_file.h"
#include "engine/files/file_io.h"
#include "engine/reflect/content_error.h"
#include "engine/reflect/key_check.h"

namespace engine {
namespace {
constexpr size_t kMaxBytes = 1u << 20;
}  // namespace

// Needs an exact match and returns the first one; an unknown setting gives an empty string.
std::string ServicesConfig::LeaderboardId(std::string_view setting) const {
  for (const auto& [name, id] : leaderboards)
    if (name == setting) return id;
  return {};
}

ServicesConfig ServicesConfig::Load(const std::string& contentPath) {
  ServicesConfig config;
  const std::string path = contentPath + "/" + kFileName;
  nlohmann::ordered_json doc;
  try {
    // Returns before config.file is set, so that field names a file only when one was read and
    // parsed.
    if (!FileExists(path)) return config;
    const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxBytes);
    // This form of parse throws on bad JSON, and the second catch below turns that into a
    // ContentError.
    doc = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
  } catch (const FileError& e) {
    throw ContentError(path, "", "", e.what());
  } catch (const nlohmann::json::exception& e) {  // parse errors and number overflows
    throw ContentError(path, "", "", std::string("not valid JSON: ") + e.what());
  }
  config.file = path;
  if (!doc.is_object()) throw ContentError(path, "", "", "expected an object of settings");
  for (const auto& [key, value] : doc.items()) {
    if (key == "packagePlatform") {
      // The type is tested first because get would throw a JSON exception here, outside the try
      // block above.
      if (!value.is_string() || !IsValidContentName(value.get<std::string>()))
        throw ContentError(path, "", key,
                           "expected the name of the platform's package folder, found " + value.dump());
      config.packagePlatform = value.get<std::string>();
    } else if (key == "leaderboards") {
      if (!value.is_object())
        throw ContentError(path, "", key, "expected an object of leaderboard ids by setting name");
      for (const auto& [name, id] : value.items()) {
        // An empty id is rejected, as LeaderboardId uses the empty string to mean unknown.
        if (!id.is_string() || id.get<std::string>().empty())
          throw ContentError(path, "", key + "." + name, "expected a leaderboard id, found " + id.dump());
        config.leaderboards.emplace_back(name, id.get<std::string>());
      }
    } else {
      // An unexpected key is reported along with the accepted ones, so a misspelt setting does not
      // go unnoticed.
      FailUnknownKey(key, {"packagePlatform", "leaderboards"}, path, "", "");
    }
  }
  return config;
}

}  // namespace engine
