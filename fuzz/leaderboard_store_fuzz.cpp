// Feeds arbitrary bytes to the leaderboards file reader: a damaged file must be set aside with a
// warning (or left alone), never crash, and the store must stay consistent.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/services/leaderboard_store.h"
#include "fuzz/scratch_folder.h"
#include "game/game_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  static const fuzz::ScratchFolder scratch("boards");
  // A fresh folder for each input: a damaged file is set aside beside it.
  const std::filesystem::path folder = scratch.path() / "boards";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "leaderboards.json").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::LeaderboardStore store;
  store.Open(path);
  for (const engine::LeaderboardScore& score : store.Ranked("best_score"))
    if (score.rank < 1) __builtin_trap();
  return 0;
}
