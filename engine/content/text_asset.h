#pragma once
// A text file of the content folder, named in content by its path below that folder with its
// extension ("levels/canyon/ledges.json"). The text is read when the field loads; what the text
// means is up to the component that holds it.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class LoadContext;

class TextAsset {
 public:
  std::string name;  // the path below the content folder, as written in content
  std::string path;  // where it was read from
  std::string text;

  const std::string& AssetName() const { return name; }

  static std::shared_ptr<TextAsset> FromContent(const nlohmann::json& reference, LoadContext& ctx);
  // A text made in code (tests, tools); path is what error messages name.
  static std::shared_ptr<TextAsset> FromText(std::string name, std::string text, std::string path = {});
};

}  // namespace engine
