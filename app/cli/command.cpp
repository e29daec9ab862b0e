#include "app/cli/command.h"

#include <random>

#include "engine/app/application.h"
#include "engine/app/device.h"
#include "engine/core/random.h"

namespace app {

void ApplyOptions(const AppOptions& options) {
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  if (!options.contentDir.empty()) engine::Application::SetStreamingContentPath(options.contentDir);
  if (!options.deviceId.empty()) engine::Device::SetUniqueIdentifier(options.deviceId);
  // Without --seed every start draws differently (new challenges, level order); with it a run
  // repeats exactly.
  engine::Random::InitState(options.seedGiven ? options.seed : std::random_device{}());
}

}  // namespace app
