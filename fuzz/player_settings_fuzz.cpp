// Fuzz target: the player settings file's reader. Any input either reads or is refused with
// std::invalid_argument; settings read write back to a text that reads the same.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/game_types.h"
#include "game/services/player_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  PlayerSettingsData settings;
  try {
    settings = PlayerSettings::FromText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const std::string written = PlayerSettings::ToText(settings);
  if (PlayerSettings::ToText(PlayerSettings::FromText(written)) != written) std::abort();
  return 0;
}
