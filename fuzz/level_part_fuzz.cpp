// Fuzz target: a level part's JSON text as the run reads it. Any input either reads as a part or
// is refused with a ContentError that names the file; nothing else may escape.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/content_error.h"
#include "game/game_types.h"
#include "game/run/level_part_json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const StLevelPartCollection part = ParseLevelPart(text, "fuzz.json");
    for (const LevelPartObject& object : part.listOfLevelParts) (void)object.instanceName.size();
  } catch (const engine::ContentError& error) {
    if (error.file() != "fuzz.json") __builtin_trap();
  }
  return 0;
}
