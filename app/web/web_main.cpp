// The nimbora page's program: the game in a browser, with its content packed beside it and the
// player's data kept in the browser's storage (mounted by the page before this starts).

#include <filesystem>
#include <random>

#include "app/replay_file.h"
#include "app/web/device_identifier.h"
#include "app/web/web_page.h"
#include "app/web/web_session.h"
#include "engine/app/application.h"
#include "engine/app/device.h"
#include "engine/core/random.h"
#include "game/game_types.h"

namespace {

// Mounted on the browser's persistent storage by the page (app/web/shell.html).
constexpr const char* kDataFolder = "/data";
constexpr const char* kContentFolder = "/content";
// Where the page puts the recording that ?replay=NAME fetched.
constexpr const char* kReplayFile = "/replay/recording";

}  // namespace

int main() {
  RegisterGameTypes();
  engine::Application::SetPersistentDataPath(kDataFolder);
  engine::Application::SetStreamingContentPath(kContentFolder);
  // The save is bound to this browser's own identifier, made once and kept with the save.
  const std::string device = app::KeptDeviceIdentifier(kDataFolder);
  if (!device.empty()) engine::Device::SetUniqueIdentifier(device);
  app::WebStart start;
  // ?seed=N repeats a session exactly, as --seed does in the window.
  start.seed =
      static_cast<uint32_t>(app::page::AddressNumber("seed", static_cast<long long>(std::random_device{}())));
  engine::Random::InitState(start.seed);
  // ?run-seconds=N ends each run after N seconds of moving game time, as --run-seconds does.
  start.options.runSeconds = static_cast<float>(app::page::AddressNumber("run-seconds", 0));
  start.options.invincible = app::page::AddressNumber("invincible", 0) != 0;
  start.undrawn = app::page::AddressNumber("undrawn", 0) != 0;
  start.dataFolder = kDataFolder;
  start.regularFont = "/fonts/DejaVuSans.ttf";
  start.boldFont = "/fonts/DejaVuSans-Bold.ttf";
  if (std::filesystem::exists(kReplayFile)) {
    try {
      start.replay = std::make_shared<const app::Replay>(app::ReadReplay(kReplayFile));
    } catch (const std::exception& e) {
      app::page::Fail(std::string("The replay cannot be read: ") + e.what());
      return 1;
    }
  }
  return app::StartWebSession(start);
}
