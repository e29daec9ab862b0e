#pragma once
// Plays the game without a window: boots the engine, opens the start scene from content and
// steps frames at a fixed frame time, with the autopilot at the controls or a replay's input,
// and reports the runs it saw.

#include <functional>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "app/frame_loop.h"
#include "app/replay_file.h"
#include "app/session_options.h"

namespace app {

// A script of application events for a run without a window, which has no focus to lose: after
// each listed frame (counted from 1) the game is told it is paused, or resumed, as a phone
// tells it when the player leaves the game and comes back.
struct HeadlessOptions {
  std::vector<int> pauseAt;
  std::vector<int> resumeAt;
  SessionOptions session;
  std::string report;      // JSON report file; "-" is standard output; empty writes none
  std::string record;      // replay file to write; empty writes none
  bool soakStats = false;  // each run of the report also counts live objects and pooled copies
  // Put around a window's frame script (or around none, then null): what follows every frame of a
  // window's session besides the window itself, such as the games server's recorder.
  std::function<FrameScript*(const SessionOptions& options, FrameScript* inner)> aroundWindowScript;
};

int RunHeadless(const AppOptions& options, const HeadlessOptions& headless = {});

// Plays a replay again without a window and reports it as its recording did. Fails (non-zero,
// with a message) when the results differ from those the recording saw.
int ReplayHeadless(const AppOptions& options, const Replay& replay, const std::string& report);

// Plays a replay again without a window and gives what it came to, for a caller that judges it
// itself (CheckReplay compares it with the recording).
SessionOutcome PlayReplay(const AppOptions& options, const Replay& replay, const std::string& report = "");

// Puts the process where a replay's recording started: the player's files in a scratch data
// folder (removed again at the end, so a replay never touches the player's own), the device and
// the seed.
class ReplayStart {
 public:
  explicit ReplayStart(const Replay& replay);
  ~ReplayStart();
  ReplayStart(const ReplayStart&) = delete;
  ReplayStart& operator=(const ReplayStart&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace app
