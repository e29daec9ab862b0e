// Feeds arbitrary bytes to the collision-matrix reader, over the game's own layer names:
// anything that is not a valid matrix must end in a ContentError, and every pair it accepts
// must name two real layers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/layers.h"
#include "engine/core/log.h"
#include "engine/physics/collision_matrix.h"
#include "engine/reflect/content_error.h"
#include "fuzz/scratch_folder.h"

namespace {

const std::filesystem::path& Folder() {
  static const fuzz::ScratchFolder folder("collisions");
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);
  std::ofstream((Folder() / "layers.json").string())
      << R"({"8": "Coin", "9": "Obstacle", "11": "Character"})";
  engine::Layers::Load(Folder().string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream((Folder() / engine::CollisionMatrix::kFileName).string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    const engine::CollisionMatrix matrix = engine::CollisionMatrix::Load(Folder().string());
    for (const auto& [a, b] : matrix.ignored)
      if (engine::Layers::LayerToName(a).empty() || engine::Layers::LayerToName(b).empty()) __builtin_trap();
  } catch (const engine::ContentError&) {
  }
  return 0;
}
