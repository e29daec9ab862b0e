// Fuzz target: the save file's record as it comes out of decryption (JSON text). Any input
// either reads as a record or is refused with SaveFileError; a record read writes back to text
// that reads as the same record.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/player_data_dive.h"
#include "game/framework/json_saver.h"
#include "game/game_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DataStoreDive record;
  try {
    record = RuraDARizoravor::Data::RecordFromText<DataStoreDive>(text);
  } catch (const RuraDARizoravor::Data::SaveFileError&) {
    return 0;
  }
  PlayerDataDive::RebuildLiveMembers(record);
  const std::string written = RuraDARizoravor::Data::RecordToText(record);
  // What the writer wrote must read back: a refusal here is a fault, reported as one.
  DataStoreDive again;
  try {
    again = RuraDARizoravor::Data::RecordFromText<DataStoreDive>(written);
  } catch (const RuraDARizoravor::Data::SaveFileError& e) {
    std::fprintf(stderr, "The written record does not read back: %s\n", e.what());
    std::abort();
  }
  if (RuraDARizoravor::Data::RecordToText(again) != written) std::abort();
  return 0;
}
