/*
 * Keeps one table of layer names for the whole process and looks it up both ways. Load replaces
 * the table and notes the folder it came from; EnsureLoaded compares that note with the current
 * content path, and Reset drops both names and note.
 */
#include "engine/content/layers.h"

#include <array>
#include <filesystem>
#include <optional>

#include "engine/app/application.h"
#include "engine/content/json_file.h"
#include "engine/reflect/content_error.h"

namespace engine {
namespace {

using Names = std::array<std::string, Layers::kCount>;

Names EngineNames() {
  Names names;
  names[Layers::kDefault] = "Default";
  names[Layers::kUI] = "UI";
  return names;
}

struct LayerState {
  Names names = EngineNames();
  // Empty until a load succeeds, which differs from every path, even an empty one.
  std::optional<std::string> loadedFrom;
};

LayerState& State() {
  static LayerState state;
  return state;
}

// Fills a local table, so an exception halfway leaves the shared one untouched.
Names ParseNames(const nlohmann::json& doc, const std::string& file) {
  if (!doc.is_object()) throw ContentError(file, "", "", "expected an object of layer numbers to names");
  Names names = EngineNames();
  for (const auto& [key, value] : doc.items()) {
    int layer = -1;
    try {
      size_t used = 0;
      layer = std::stoi(key, &used);
      // std::stoi stops at the first character that is no digit: "8x" gives 8 with `used` 1, but
      // the key has 2 characters. "abc" throws and is caught below.
      if (used != key.size()) layer = -1;
    } catch (const std::exception&) {
      layer = -1;
    }
    if (layer < 0 || layer >= Layers::kCount)
      throw ContentError(file, "", key, "expected a layer number from 0 to 31");
    if (!value.is_string() || value.get<std::string>().empty())
      throw ContentError(file, "", key, "expected a layer name, found " + value.dump());
    const std::string name = value.get<std::string>();
    // Repeating an engine name is allowed, changing it is not: {"0": "Default"} passes, {"0":
    // "Ground"} fails.
    if (!names[static_cast<size_t>(layer)].empty() && names[static_cast<size_t>(layer)] != name)
      throw ContentError(file, "", key,
                         "layer " + key + " is the engine's '" + names[static_cast<size_t>(layer)] + "'");
    // Names stay unique so that NameToLayer has one answer; "UI" for layer 8 fails because layer 5
    // holds it.
    for (int other = 0; other < Layers::kCount; ++other)
      if (other != layer && names[static_cast<size_t>(other)] == name)
        throw ContentError(file, "", key,
                           "the name '" + name + "' is already layer " + std::to_string(other));
    names[static_cast<size_t>(layer)] = name;
  }
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  const Names& names = State().names;
  for (int i = 0; i < kCount; ++i)
    if (!name.empty() && names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return State().names[static_cast<size_t>(layer)];
}

void Layers::Load(const std::string& contentPath) {
  const std::string file = contentPath + "/layers.json";
  LayerState& state = State();
  if (!std::filesystem::exists(file)) {
    state.names = EngineNames();
  } else {
    state.names = ParseNames(ReadJsonFile(file), file);
  }
  state.loadedFrom = contentPath;
}

void Layers::EnsureLoaded() {
  const std::string path = Application::StreamingContentPath();
  // Only the path is compared: a changed layers.json in the same folder is not read again until
  // Load or Reset is called.
  if (State().loadedFrom != path) Load(path);
}

void Layers::Reset() {
  State().names = EngineNames();
  State().loadedFrom.reset();
}

}  // namespace engine
