#pragma once
// Posts a recorded session's last run to a games server: what `nimbora --games-server URL` does
// when a session without a window ends.

#include <string>

namespace app {

struct SessionPost {
  std::string server;      // http://host:port
  std::string playerName;  // used to sign in the first time
  std::string dataFolder;  // the player's folder: the token and the waiting posts live there
};

// Signs in if needed and posts the replay file's last finished run with it (after the posts still
// waiting). Prints what the server said; 0 also when the post waits for the server to answer.
int PostSessionRun(const SessionPost& post, const std::string& replayFile);

}  // namespace app
