#pragma once
// The manifest of the packaged content: which packages exist, in which order, and the assets
// each one holds. It lives at <base location>/manifest.json (format in content/PACKAGES.md);
// package <name> is the folder <base location>/<name>/ and its assets are files inside it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PackageAssetKind {
  Template,  // an object template, built like content/templates files
  Record,    // a plain JSON record, loaded into a reflected record by the caller
};

struct PackageAssetEntry {
  std::string name;
  PackageAssetKind kind = PackageAssetKind::Record;
  std::string file;  // relative to the package folder
};

struct PackageEntry {
  std::string name;
  std::vector<PackageAssetEntry> assets;

  const PackageAssetEntry* FindAsset(std::string_view assetName) const;
};

struct PackageManifest {
  static constexpr const char* kFileName = "manifest.json";

  std::string file;
  std::vector<PackageEntry> packages;  // manifest order

  const PackageEntry* Find(std::string_view packageName) const;
  // Raises ContentError for a missing or broken manifest, naming the file and the entry at fault.
  static PackageManifest Load(const std::string& baseLocation);
};

// Package names and asset files are relative paths that stay inside their folder: '/'-separated
// parts, each a content name (letters, digits, spaces, '_', '-', '.', not starting with '.').
// So "characters/ad" passes; "", "/abs", "a//b", "../up", "a/./b" and "a\\b" do not.
bool IsValidPackagePath(std::string_view path);

// Joins a base folder and a relative path with exactly one '/'.
std::string JoinPackagePath(const std::string& base, std::string_view relative);

}  // namespace engine
