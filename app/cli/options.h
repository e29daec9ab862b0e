#pragma once
// Options shared by every command of the nimbora program.

#include <cstdint>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  int frames = 0;  // 0: run until the game quits
  uint32_t seed = 0;
  bool seedGiven = false;
  float frameSeconds = 1.0f / 60.0f;
  std::string dataDir;
  std::string contentDir;
  std::string deviceId;
};

// Applies the folder, device and seed options to the engine's application settings.
void ApplyOptions(const AppOptions& options);

}  // namespace app
