/*
 * Serves requests for packaged assets by queueing them and working through the queues in
 * EndOfFrame. Initialize must succeed first, since LoadAssetAsync refuses requests without a
 * manifest. A queued load then passes through Advance, which reads its file in one frame and
 * builds the asset in the next, unless m_loaded already holds it. Callers keep the shared
 * operation and poll it; refusals and ContentErrors end up in it through Fail.
 */
#include "engine/content/packages/package_manager.h"

#include "engine/app/application.h"
#include "engine/content/json_file.h"
#include "engine/content/layers.h"
#include "engine/content/object_builder.h"
#include "engine/content/template_library.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "engine/services/services_config.h"

namespace engine {

PackageManager& PackageManager::Get() {
  return Engine::Get().GetSystem<PackageManager>();
}

std::string PackageManager::PlatformFolderName() {
  return ServicesConfig::Load(Application::StreamingContentPath()).packagePlatform;
}

std::string PackageManager::DefaultBaseLocation() {
  return Application::StreamingContentPath() + "/" + kPackagesFolder + "/" + PlatformFolderName() + "/";
}

// Compares the text, so the same folder with and without a trailing '/' counts as a change. After
// a change Initialize has to run again before new loads are accepted. Assets already handed out
// live on through their shared pointers.
void PackageManager::SetBaseLocation(std::string location) {
  if (location == m_baseLocation) return;
  m_baseLocation = std::move(location);
  m_initialized = false;
  m_manifest = {};
  m_loaded.clear();
}

std::shared_ptr<PackageOperation> PackageManager::Initialize() {
  auto operation = std::make_shared<PackageOperation>();
  if (m_baseLocation.empty()) {
    Fail(*operation, "Packaged content: no base location is set");
  } else {
    m_initializing.push_back(operation);
  }
  return operation;
}

std::vector<std::string> PackageManager::GetAllPackageNames() const {
  std::vector<std::string> names;
  for (const PackageEntry& package : m_manifest.packages) names.push_back(package.name);
  return names;
}

// A valid package name holds no newline, so the first one marks where it ends. Package "a" with
// asset "b/c" and package "a/b" with asset "c" thus get different keys.
std::string PackageManager::Key(std::string_view packageName, std::string_view assetName) {
  return std::string(packageName) + '\n' + std::string(assetName);
}

std::shared_ptr<AssetLoadOperation> PackageManager::LoadAssetAsync(std::string_view packageName,
                                                                   std::string_view assetName) {
  auto operation = std::make_shared<AssetLoadOperation>();
  operation->m_packageName = std::string(packageName);
  operation->m_assetName = std::string(assetName);
  const std::string shown = "Packaged content: cannot load '" + std::string(assetName) + "' from package '" +
                            std::string(packageName) + "': ";
  // The package name becomes part of a path and is checked as one. The asset name is just compared
  // with manifest entries, whose file paths were checked when the manifest was loaded.
  if (!IsValidPackagePath(packageName)) {
    Fail(*operation, shown + "the package name leaves the package folder or is not a valid name");
  } else if (!m_initialized) {
    Fail(*operation, shown + "the package manager is not initialised");
  } else if (const PackageEntry* package = m_manifest.Find(packageName); !package) {
    Fail(*operation, shown + "no such package in " + m_manifest.file);
  } else if (!package->FindAsset(assetName)) {
    Fail(*operation, shown + "the package has no such asset in " + m_manifest.file);
  } else {
    m_loading.push_back(operation);
  }
  return operation;
}

// The error must not be empty, because failed() is derived from it. Progress stays where it was,
// so a load that fails while building is done at 0.5.
void PackageManager::Fail(PackageOperation& operation, const std::string& error) {
  Log::Error(error);
  operation.m_error = error;
  operation.m_isDone = true;
}

void PackageManager::EndOfFrame() {
  // Requests made by code this hook runs wait for the next frame.
  std::vector<std::shared_ptr<PackageOperation>> initializing = std::move(m_initializing);
  // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly.
  m_initializing.clear();
  for (const auto& operation : initializing) {
    try {
      m_manifest = PackageManifest::Load(m_baseLocation);
      m_initialized = true;
      operation->m_progress = 1.0f;
      operation->m_isDone = true;
    } catch (const ContentError& e) {
      // A failed reload also discards the manifest of an earlier success.
      m_initialized = false;
      m_manifest = {};
      Fail(*operation, std::string("Packaged content: ") + e.what());
    }
  }
  std::vector<std::shared_ptr<AssetLoadOperation>> loading = std::move(m_loading);
  m_loading.clear();
  for (const auto& operation : loading) {
    Advance(*operation);
    if (!operation->m_isDone) m_loading.push_back(operation);
  }
}

// Runs one step of a load. If two requests for one asset start together, both read the file in the
// first frame; in the second the first one builds and stores the asset, and the other finds it in
// m_loaded and shares it.
void PackageManager::Advance(AssetLoadOperation& operation) {
  // Looked up again on each step, because the manifest may have been replaced since the last one
  // and old entry pointers would dangle.
  const PackageEntry* package = m_manifest.Find(operation.m_packageName);
  const PackageAssetEntry* entry = package ? package->FindAsset(operation.m_assetName) : nullptr;
  if (!entry)
    return Fail(operation,
                "Packaged content: package '" + operation.m_packageName + "' is no longer in the manifest");
  const std::string key = Key(operation.m_packageName, operation.m_assetName);
  if (auto it = m_loaded.find(key); it != m_loaded.end()) {
    // A record stays usable for as long as it is kept, but a template counts only while its root
    // exists.
    if (it->second->kind == PackageAssetKind::Record || it->second->templateRoot()) {
      operation.m_asset = it->second;
      operation.m_progress = 1.0f;
      operation.m_isDone = true;
      return;
    }
    m_loaded.erase(it);  // its template was destroyed: load it again
  }
  auto asset = std::make_shared<PackageAsset>();
  asset->packageName = package->name;
  asset->name = entry->name;
  asset->kind = entry->kind;
  asset->file = JoinPackagePath(JoinPackagePath(m_baseLocation, package->name), entry->file);
  try {
    // Progress doubles as the step marker: 0 means the file is still to be read, 0.5 that
    // m_document is ready to build from.
    if (operation.m_progress == 0.0f) {
      operation.m_document = ReadJsonFile(asset->file);
      operation.m_progress = 0.5f;
      return;
    }
    if (asset->kind == PackageAssetKind::Template) {
      Layers::EnsureLoaded();
      ObjectBuilder builder(asset->file, std::move(operation.m_document), TemplateLibrary::Get());
      SceneObject* root = builder.CreateRoot(builder.document());
      builder.LoadFields();
      // Done while the builder is still alive, as a build that is dropped takes along the objects
      // not yet moved out of it.
      Engine::Get().MoveToRoot({root}, nullptr);
      asset->m_root = root;
    } else {
      asset->m_record = std::move(operation.m_document);
    }
  } catch (const ContentError& e) {
    return Fail(operation, std::string("Packaged content: ") + e.what());
  }
  // Reached only after a complete build, so a failed load leaves no entry and a later request
  // starts afresh.
  m_loaded[key] = asset;
  operation.m_asset = asset;
  operation.m_progress = 1.0f;
  operation.m_isDone = true;
}

}  // namespace engine
