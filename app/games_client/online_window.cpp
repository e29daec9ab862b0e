#include "app/games_client/online_window.h"

#include "app/games_client/server_games_backend.h"
#include "app/replay_input.h"
#include "engine/app/application.h"
#include "engine/app/device.h"
#include "game/services/gpgs_ids.h"
#include "game/services/player_settings.h"

namespace app {

std::unique_ptr<OnlineWindow> OnlineWindow::Configure(const std::string& serverFlag,
                                                      const std::string& nameFlag) {
  const PlayerSettingsData& settings = PlayerSettings::Current();
  ServerConnectionSettings connection;
  connection.url = serverFlag.empty() ? settings.gamesServer : serverFlag;
  if (connection.url.empty()) return nullptr;
  connection.playerName = nameFlag.empty() ? settings.playerName : nameFlag;
  connection.dataFolder = engine::Application::PersistentDataPath();
  return std::make_unique<OnlineWindow>(std::move(connection));
}

OnlineWindow::OnlineWindow(ServerConnectionSettings settings)
    : m_connection(std::make_shared<ServerConnection>(std::move(settings))) {
  engine::UseGamesBackends([connection = m_connection](const engine::GamesServiceConfig&) {
    // Asked as the service activates, when the product's board ids are known.
    return std::make_unique<ServerGamesBackend>(
        connection, std::map<std::string, std::string>{{GPGSIds::leaderboard_highscores(), "score"},
                                                       {GPGSIds::leaderboard_distance(), "distance"}});
  });
}

OnlineWindow::~OnlineWindow() {
  engine::UseGamesBackends({});
}

FrameScript* OnlineWindow::Record(uint32_t seed, const SessionOptions& options, FrameScript* inner) {
  Replay start;
  start.seed = seed;
  start.options = options;
  start.deviceId = engine::Device::UniqueIdentifier();
  start.files = ReadDataFolder(engine::Application::PersistentDataPath());
  m_recording = std::make_unique<SessionRecording>(
      std::move(start), [connection = m_connection](RecordedRun run) { connection->PostRun(std::move(run)); },
      inner);
  return m_recording.get();
}

}  // namespace app
