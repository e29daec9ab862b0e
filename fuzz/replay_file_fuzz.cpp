// Fuzz target: the replay file's reader. Any input either reads or is refused with ReplayError;
// a replay read writes back to text that reads as the same replay.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::Replay replay;
  try {
    replay = app::DecodeReplay(text, "fuzz");
  } catch (const app::ReplayError&) {
    return 0;
  }
  const std::string written = app::EncodeReplay(replay);
  const app::Replay again = app::DecodeReplay(written, "fuzz");
  if (app::EncodeReplay(again) != written || again.frames != replay.frames) std::abort();
  return 0;
}
