/*
 * Turns a content reference into a text asset by checking the name, reading the file's bytes from
 * below the content folder and keeping them unchanged as text.
 */
#include "engine/content/text_asset.h"

#include "engine/app/application.h"
#include "engine/content/asset_file.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "a text file", ctx);
  const std::string path = Application::StreamingContentPath() + "/" + name;
  const std::vector<uint8_t> bytes = asset_file::ReadBytes(path, ctx);
  return FromText(name, std::string(bytes.begin(), bytes.end()), path);
}

std::shared_ptr<TextAsset> TextAsset::FromText(std::string name, std::string text, std::string path) {
  auto asset = std::make_shared<TextAsset>();
  asset->name = std::move(name);
  // Tests the path before moving it; a text without one borrows the name set just above.
  asset->path = path.empty() ? asset->name : std::move(path);
  asset->text = std::move(text);
  return asset;
}

}  // namespace engine
