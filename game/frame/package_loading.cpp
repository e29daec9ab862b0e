/*
 * Loads packages strictly one at a time: the next is requested only after the visitor has had the
 * one before.
 */
#include "game/frame/package_loading.h"

#include <memory>

#include "engine/content/packages/package_manager.h"
#include "engine/core/scene_object.h"

// Both parameters are taken by value because the routine goes on over later frames, when the
// caller's arguments may be gone.
engine::Routine LoadEachPackage(std::vector<std::string> packageNames, PackageVisitor visit) {
  for (const std::string& name : packageNames) {
    std::shared_ptr<engine::AssetLoadOperation> load =
        engine::PackageManager::Get().LoadAssetAsync(name, name);
    auto done = [load] { return load->isDone(); };
    co_await engine::WaitUntil(done);
    // Holding the shared pointer keeps the asset alive during the visit, which gets only a raw
    // pointer.
    const std::shared_ptr<const engine::PackageAsset> asset = load->asset();
    visit(name, asset.get());
  }
}
