#pragma once
// The packaged-content manager: given a base location (normally the streaming content folder +
// "/AssetBundles/" + the platform's folder name + "/"), it reads the manifest of all packages and
// loads named assets from them over frames, at the end of each frame. Loaded assets are kept,
// so a second load of the same asset gives the same one.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/packages/package_manifest.h"
#include "engine/content/packages/package_operation.h"
#include "engine/core/engine.h"

namespace engine {

class PackageManager : public EngineSystem {
 public:
  static constexpr const char* kPackagesFolder = "AssetBundles";

  static PackageManager& Get();  // of the current engine

  // The platform's package folder name: "packagePlatform" of services.json, "Linux" without it.
  // Raises ContentError for a broken services.json.
  static std::string PlatformFolderName();
  // <streaming content>/AssetBundles/<platform folder>/
  static std::string DefaultBaseLocation();

  // Changing the base location forgets the manifest and the loaded assets.
  void SetBaseLocation(std::string location);
  const std::string& baseLocation() const { return m_baseLocation; }

  // Reads the manifest at the end of the frame. A missing or broken manifest fails the
  // operation (and is logged); the manager then stays uninitialised.
  std::shared_ptr<PackageOperation> Initialize();
  bool isInitialized() const { return m_initialized; }
  // Every package of the manifest, in manifest order; empty before initialisation.
  std::vector<std::string> GetAllPackageNames() const;
  const PackageManifest& manifest() const { return m_manifest; }

  // Reads the asset's file at the end of this frame and builds it at the end of the next. Fails
  // (logged) for a name that would leave the base folder, an unknown package or asset, or a
  // missing or broken file; refused requests are done at once.
  std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view packageName,
                                                     std::string_view assetName);

  void EndOfFrame() override;

 private:
  void Fail(PackageOperation& operation, const std::string& error);
  void Advance(AssetLoadOperation& operation);
  static std::string Key(std::string_view packageName, std::string_view assetName);

  std::string m_baseLocation;
  bool m_initialized = false;
  PackageManifest m_manifest;
  std::vector<std::shared_ptr<PackageOperation>> m_initializing;
  std::vector<std::shared_ptr<AssetLoadOperation>> m_loading;
  std::map<std::string, std::shared_ptr<PackageAsset>> m_loaded;  // by Key
};

}  // namespace engine
