#pragma once
// The game's side of a games server (nimbora-server): signs the player in once and keeps the
// token beside the save, posts each run's score with its replay, and reads the boards. A post goes
// to a queue on disk first and leaves it only once the server has answered it, so a run played
// offline reaches the board when the server answers again. Calls block on the network: the
// game makes them away from its frame.

#include <cstdint>
#include <string>
#include <vector>

#include "app/board_entry.h"
#include "app/games_client/post_queue.h"

namespace app {

struct ServerBoard {
  bool online = false;  // false: the server could not be reached, or did not answer
  std::string error;
  std::vector<BoardEntry> entries;
};

// What sending the queue came to.
struct SendOutcome {
  int accepted = 0;
  int refused = 0;                   // answered with a reason: the post is dropped
  int waiting = 0;                   // still queued: the server could not be reached or is busy
  std::vector<std::string> reasons;  // the server's, for each refused post
};

class GamesServerClient {
 public:
  // In a folder of its own in the player's folder: a replay carries the folder's plain files,
  // and never the token.
  static constexpr const char* kFolder = "games-server";

  // `url` like http://127.0.0.1:8471; `dataFolder` is the player's (the save's) folder.
  GamesServerClient(std::string url, std::string dataFolder);

  // Signs in with this name unless a token for the server is kept already. False (with the
  // server's reason, or that it could not be reached) when there is none.
  bool SignIn(const std::string& name, std::string* error = nullptr);
  bool signedIn() const { return !m_token.empty(); }
  // The server's id of the signed-in player; 0 before sign-in.
  int64_t playerId() const { return m_player; }

  // Queues the post, then sends everything queued.
  SendOutcome Post(const ScorePost& post);
  // Queues the post for the next send; false when it could not be written.
  bool Keep(const ScorePost& post) { return m_queue.Add(post); }
  SendOutcome SendWaiting();
  size_t waiting() const { return m_queue.Waiting().size(); }

  // board: "score" or "distance".
  ServerBoard Top(const std::string& board, int count);
  ServerBoard AroundMe(const std::string& board, int count);

 private:
  std::string m_url;
  std::string m_accountFile;
  PostQueue m_queue;
  std::string m_token;
  int64_t m_player = 0;
};

}  // namespace app
