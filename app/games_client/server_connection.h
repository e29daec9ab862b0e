#pragma once
// The game's one line to a games server, on a thread of its own so that no frame ever waits for
// the network: it signs the player in, posts each finished run with its replay (through the queue
// on disk, so that nothing played offline is lost) and reads the boards. Requests are done in the
// order asked; what they come to is handed to a callback on this thread, which the caller passes
// on to the main thread. Posts still waiting are sent again at start, before every board read,
// and every `retrySeconds` while any wait.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/games_client/games_server_client.h"
#include "app/games_client/session_recording.h"

namespace app {

struct ServerConnectionSettings {
  std::string url;         // http://host:port
  std::string playerName;  // signs an anonymous player in the first time
  std::string dataFolder;  // the player's (the save's) folder: the token and the queue live there
  double retrySeconds = 20.0;
};

// A board as read, or the last one known when the server could not be reached.
struct BoardReading {
  bool reached = false;
  bool known = false;  // rows are given (reached, or from an earlier reading)
  ServerBoard board;
  int64_t playerId = 0;  // the signed-in player's id on the server; 0 when none
};

class ServerConnection {
 public:
  explicit ServerConnection(ServerConnectionSettings settings);
  // Waits a moment for a request under way, then leaves it: a post stays queued on disk.
  ~ServerConnection();
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  // Queues the run for the server; its replay is put together and encoded on the connection's
  // thread.
  void PostRun(RecordedRun run);
  // board: "score" or "distance"; around: the rows around the player, else the top rows.
  void ReadBoard(const std::string& board, bool around, int rows, std::function<void(BoardReading)> done);

  // Runs, posts still waiting and board reads done so far, for tests and the report.
  struct Counts {
    int accepted = 0;
    int refused = 0;
    int waiting = 0;
    int reads = 0;
  };
  Counts counts() const;

 private:
  struct Shared;
  void Ask(std::function<void(GamesServerClient&)> job);
  static void Work(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> m_shared;
  std::thread m_worker;
};

}  // namespace app
