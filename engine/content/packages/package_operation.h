#pragma once
// A packaged-content request running over frames, polled by the caller (a routine waits until
// isDone). A failed operation is done with failed() true and the reason in error().

#include <memory>
#include <string>

#include "engine/content/packages/package_asset.h"

namespace engine {

class PackageOperation {
 public:
  virtual ~PackageOperation() = default;
  bool isDone() const { return m_isDone; }
  float progress() const { return m_progress; }
  bool failed() const { return !m_error.empty(); }
  const std::string& error() const { return m_error; }

 private:
  friend class PackageManager;
  bool m_isDone = false;
  float m_progress = 0.0f;
  std::string m_error;
};

// Loading one named asset of a package.
class AssetLoadOperation : public PackageOperation {
 public:
  const std::string& packageName() const { return m_packageName; }
  const std::string& assetName() const { return m_assetName; }
  // The loaded asset once done; null while loading and after a failure.
  std::shared_ptr<const PackageAsset> asset() const { return m_asset; }

 private:
  friend class PackageManager;
  std::string m_packageName;
  std::string m_assetName;
  std::shared_ptr<PackageAsset> m_asset;
  nlohmann::json m_document;  // read in the first frame, built in the next
};

}  // namespace engine
