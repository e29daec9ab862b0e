#pragma once
// The 32 object layers and their names. The engine names layer 0 "Default" and layer 5 "UI";
// a game names its own in <content>/layers.json as {"8": "Coin", ...}.

#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or a number outside 0-31.
  static std::string LayerToName(int layer);

  // Reads <contentPath>/layers.json (a missing file leaves the engine's names only). A broken
  // file raises ContentError and keeps the names known before.
  static void Load(const std::string& contentPath);
  // Loads the names of the current content folder unless they are already loaded.
  static void EnsureLoaded();
  // Back to the engine's names only.
  static void Reset();
};

}  // namespace engine
