// Fuzz target: the binary store's file reader. Any input either reads, is refused as too old,
// or is refused with BinaryFormatError; a file read writes back to bytes that read the same.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "engine/files/binary_reader.h"
#include "game/data/player_data_dive_bin.h"
#include "game/game_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  PlayerDataDive_bin store;
  try {
    if (!store.ReadFrom(std::span(data, size))) return 0;
  } catch (const engine::BinaryFormatError&) {
    return 0;
  }
  const std::vector<uint8_t> written = store.WriteTo();
  PlayerDataDive_bin again;
  if (!again.ReadFrom(written) || again.WriteTo() != written) std::abort();
  return 0;
}
