#pragma once
// What a replay must be before the server spends a worker on it, and what its playing must come
// to before its run counts. Every reason is a sentence the client can show the player.

#include <string>

#include "app/frame_loop.h"
#include "app/replay_file.h"
#include "app/server/messages.h"

namespace server {

// Empty when the replay may be played: it was made with the server's content, asks for no more
// than `maxSeconds` of game time, and records results to compare with.
std::string ReplayProblem(const app::Replay& replay, const std::string& contentHash, double maxSeconds);

// What a verdict on a played replay says: the run it reached, or why none counts.
struct Verdict {
  bool accepted = false;
  std::string reason;
  RunResult result;
  bool played = false;      // a worker played it (not turned away for a stopped or slow worker)
  double cpuSeconds = 0.0;  // the worker's processor time on the replay
};

// The last run the replay finishes, if the playing reached everything the recording saw.
Verdict Judge(const app::Replay& replay, const app::SessionOutcome& outcome);

// Empty when the client's claim is what the replay reached.
std::string ClaimProblem(const ScoreClaim& claim, const RunResult& reached);

}  // namespace server
