// Feeds arbitrary bytes to the packaged-content manifest reader: anything that is not a valid
// manifest must end in a ContentError, and every package or asset path it accepts must stay
// inside its folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/packages/package_manifest.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "fuzz/scratch_folder.h"
#include "game/game_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  static const fuzz::ScratchFolder scratch("manifest");
  const std::filesystem::path& folder = scratch.path();
  std::ofstream((folder / engine::PackageManifest::kFileName).string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    const engine::PackageManifest manifest = engine::PackageManifest::Load(folder.string());
    for (const engine::PackageEntry& package : manifest.packages) {
      if (!engine::IsValidPackagePath(package.name)) __builtin_trap();
      for (const engine::PackageAssetEntry& asset : package.assets)
        if (!engine::IsValidPackagePath(asset.file)) __builtin_trap();
    }
  } catch (const engine::ContentError&) {
  }
  return 0;
}
