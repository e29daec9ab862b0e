#include "engine/content/packages/package_manifest.h"

#include <set>

#include "engine/content/json_file.h"
#include "engine/reflect/content_error.h"

namespace engine {

bool IsValidPackagePath(std::string_view path) {
  if (path.empty() || path.size() > 400) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (!IsValidContentName(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string JoinPackagePath(const std::string& base, std::string_view relative) {
  std::string joined = base;
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += relative;
  return joined;
}

const PackageAssetEntry* PackageEntry::FindAsset(std::string_view assetName) const {
  for (const PackageAssetEntry& asset : assets)
    if (asset.name == assetName) return &asset;
  return nullptr;
}

const PackageEntry* PackageManifest::Find(std::string_view packageName) const {
  for (const PackageEntry& package : packages)
    if (package.name == packageName) return &package;
  return nullptr;
}

namespace {

PackageAssetEntry ReadAsset(const nlohmann::json& spec, const std::string& file, const std::string& where) {
  if (!spec.is_object())
    throw ContentError(file, where, "", "expected an asset {\"name\", \"type\", \"file\"}");
  for (const auto& [key, value] : spec.items())
    if (key != "name" && key != "type" && key != "file") throw ContentError(file, where, key, "unknown key");
  PackageAssetEntry asset;
  if (!spec.contains("name") || !spec["name"].is_string() || spec["name"].get<std::string>().empty())
    throw ContentError(file, where, "name", "expected the asset's name");
  asset.name = spec["name"].get<std::string>();
  const std::string type =
      spec.contains("type") && spec["type"].is_string() ? spec["type"].get<std::string>() : "";
  if (type == "template")
    asset.kind = PackageAssetKind::Template;
  else if (type == "record")
    asset.kind = PackageAssetKind::Record;
  else
    throw ContentError(file, where, "type", "expected \"template\" or \"record\"");
  if (!spec.contains("file") || !spec["file"].is_string() ||
      !IsValidPackagePath(spec["file"].get<std::string>()))
    throw ContentError(file, where, "file",
                       "expected a file inside the package folder, found " +
                           (spec.contains("file") ? spec["file"].dump() : std::string("nothing")));
  asset.file = spec["file"].get<std::string>();
  return asset;
}

}  // namespace

PackageManifest PackageManifest::Load(const std::string& baseLocation) {
  PackageManifest manifest;
  manifest.file = JoinPackagePath(baseLocation, kFileName);
  const std::string& file = manifest.file;
  const nlohmann::json doc = ReadJsonFile(file);
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != 1)
    throw ContentError(file, "", "format", "expected a manifest object with \"format\": 1");
  if (!doc.contains("packages") || !doc["packages"].is_array())
    throw ContentError(file, "", "packages", "expected a list of packages");
  for (const auto& [key, value] : doc.items())
    if (key != "format" && key != "packages") throw ContentError(file, "", key, "unknown key");
  std::set<std::string> names;
  const nlohmann::json& list = doc["packages"];
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& spec = list[i];
    std::string where = "packages[" + std::to_string(i) + "]";
    if (!spec.is_object() || !spec.contains("name") || !spec["name"].is_string())
      throw ContentError(file, where, "name", "expected a package {\"name\", \"assets\"}");
    PackageEntry package;
    package.name = spec["name"].get<std::string>();
    if (!IsValidPackagePath(package.name))
      throw ContentError(file, where, "name",
                         "'" + package.name + "' is not a package name inside the package folder");
    where = package.name;
    if (!names.insert(package.name).second) throw ContentError(file, where, "name", "listed twice");
    for (const auto& [key, value] : spec.items())
      if (key != "name" && key != "assets") throw ContentError(file, where, key, "unknown key");
    if (!spec.contains("assets") || !spec["assets"].is_array())
      throw ContentError(file, where, "assets", "expected a list of assets");
    for (const nlohmann::json& assetSpec : spec["assets"]) {
      PackageAssetEntry asset = ReadAsset(assetSpec, file, where);
      if (package.FindAsset(asset.name))
        throw ContentError(file, where, "assets", "asset '" + asset.name + "' listed twice");
      package.assets.push_back(std::move(asset));
    }
    manifest.packages.push_back(std::move(package));
  }
  return manifest;
}

}  // namespace engine
