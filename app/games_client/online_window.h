#pragma once
// The window's game as a games server's client: while one lives, every games service the game
// activates has the server as its back end, and the session is recorded so that each game over
// posts its run with its replay. The server is the one of --games-server, else the one of the
// player settings; with neither, there is none and the game keeps its local boards.

#include <cstdint>
#include <memory>
#include <string>

#include "app/frame_script.h"
#include "app/games_client/server_connection.h"
#include "app/games_client/session_recording.h"
#include "app/session_options.h"

namespace app {

class OnlineWindow {
 public:
  // Empty flags defer to the settings; null when no server is configured.
  static std::unique_ptr<OnlineWindow> Configure(const std::string& serverFlag, const std::string& nameFlag);

  explicit OnlineWindow(ServerConnectionSettings settings);
  // The games services activated afterwards keep their boards locally again.
  ~OnlineWindow();
  OnlineWindow(const OnlineWindow&) = delete;
  OnlineWindow& operator=(const OnlineWindow&) = delete;

  // The session's recorder, around the window's own script (none: null). Call just before the
  // session starts: the replay starts from the player's files as they are now.
  FrameScript* Record(uint32_t seed, const SessionOptions& options, FrameScript* inner);
  ServerConnection& connection() { return *m_connection; }

 private:
  std::shared_ptr<ServerConnection> m_connection;
  std::unique_ptr<SessionRecording> m_recording;
};

}  // namespace app
