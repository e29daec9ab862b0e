/*
 * Reads the package manifest into plain structs and checks it strictly, so that later code can
 * join its paths and search its names without further tests. Load either returns a complete
 * manifest or throws ContentError at the first fault, which means callers get no half-filled one.
 * It checks the document, then each package, and hands the asset entries to ReadAsset. The path
 * helpers and lookups are shared with the package manager.
 */
#include "engine/content/packages/package_manifest.h"

#include <set>

#include "engine/content/json_file.h"
#include "engine/reflect/content_error.h"
#include "engine/reflect/key_check.h"

namespace engine {

// Walks the parts between slashes. For "characters/ad" the first slash is at 10, so "characters"
// is checked, start becomes 11, and "ad" is the last part. A trailing slash leaves an empty last
// part, which is refused. A path of 400 characters still passes the length test, 401 does not.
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
  // An empty base gets no slash, which keeps the result relative. Only the end of base is looked
  // at, so relative must not begin with '/'.
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += relative;
  return joined;
}

// The match is exact, including case. The pointer refers into the assets vector and is valid until
// that vector changes or its manifest is replaced.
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

PackageAssetEntry ReadAsset(const nlohmann::json& desc, const std::string& file, const std::string& where) {
  if (!desc.is_object())
    throw ContentError(file, where, "", "expected an asset {\"name\", \"type\", \"file\"}");
  CheckKeys(desc, {"name", "type", "file"}, file, where);
  PackageAssetEntry asset;
  // contains() has to come before desc["name"], because operator[] on a const JSON object must not
  // be given a missing key.
  if (!desc.contains("name") || !desc["name"].is_string() || desc["name"].get<std::string>().empty())
    throw ContentError(file, where, "name", "expected the asset's name");
  asset.name = desc["name"].get<std::string>();
  // A missing type or one that is not a string ends in the same error as an unknown word.
  const std::string type =
      desc.contains("type") && desc["type"].is_string() ? desc["type"].get<std::string>() : "";
  if (type == "template")
    asset.kind = PackageAssetKind::Template;
  else if (type == "record")
    asset.kind = PackageAssetKind::Record;
  else
    throw ContentError(file, where, "type", "expected \"template\" or \"record\"");
  // This test keeps the path the package manager later joins inside the package's folder.
  if (!desc.contains("file") || !desc["file"].is_string() ||
      !IsValidPackagePath(desc["file"].get<std::string>()))
    throw ContentError(file, where, "file",
                       "expected a file inside the package folder, found " +
                           (desc.contains("file") ? desc["file"].dump() : std::string("nothing")));
  asset.file = desc["file"].get<std::string>();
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
  CheckKeys(doc, {"format", "packages"}, file, "");
  std::set<std::string> names;
  const nlohmann::json& list = doc["packages"];
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& desc = list[i];
    // Errors name the entry by index, such as packages[2], until its name has proved valid; from
    // then on they use the name.
    std::string where = "packages[" + std::to_string(i) + "]";
    if (!desc.is_object() || !desc.contains("name") || !desc["name"].is_string())
      throw ContentError(file, where, "name", "expected a package {\"name\", \"assets\"}");
    PackageEntry package;
    package.name = desc["name"].get<std::string>();
    if (!IsValidPackagePath(package.name))
      throw ContentError(file, where, "name",
                         "'" + package.name + "' is not a package name inside the package folder");
    where = package.name;
    // Find returns the first match, so a second package of the same name could not be reached.
    if (!names.insert(package.name).second) throw ContentError(file, where, "name", "listed twice");
    CheckKeys(desc, {"name", "assets"}, file, where);
    if (!desc.contains("assets") || !desc["assets"].is_array())
      throw ContentError(file, where, "assets", "expected a list of assets");
    for (const nlohmann::json& assetDesc : desc["assets"]) {
      PackageAssetEntry asset = ReadAsset(assetDesc, file, where);
      // Must run before the push_back, or the asset would find itself. The same asset name in two
      // different packages is allowed.
      if (package.FindAsset(asset.name))
        throw ContentError(file, where, "assets", "asset '" + asset.name + "' listed twice");
      package.assets.push_back(std::move(asset));
    }
    manifest.packages.push_back(std::move(package));
  }
  return manifest;
}

}  // namespace engine
