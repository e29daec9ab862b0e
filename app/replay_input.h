#pragma once
// The two ends of a replay around the engine's input: a recorder that keeps each frame's length,
// input and application pauses as a session plays, and a player that hands them back frame by
// frame. Both also serve the window through the FrameScript hook of the desktop runner.

#include <memory>
#include <string>

#include "app/frame_script.h"
#include "app/replay_file.h"
#include "app/runner_report.h"

namespace app {

// The player's data folder as it is now: every plain file in it, by name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> ReadDataFolder(const std::string& folder);

class ReplayRecorder : public FrameScript {
 public:
  // `replay` holds the seed, options, device and files of the session; frames are added here.
  // With `watchRuns` the recorder keeps the results itself (the window's session has no watcher).
  ReplayRecorder(Replay replay, bool watchRuns);

  std::shared_ptr<engine::InputSource> Input(std::shared_ptr<engine::InputSource> devices) override;
  bool PassPause(bool paused) override;
  bool NextFrame(float& seconds) override;

  // The results and the trace the session saw after its first `frames` frames.
  void SetResults(std::string resultsJson, uint64_t trace, int64_t frames);
  const Replay& replay() const { return m_replay; }

 private:
  class Recording;
  Replay m_replay;
  std::vector<bool> m_pending;  // pauses to go before the next frame
  std::shared_ptr<Recording> m_recording;
  RunWatcher m_watcher;
  bool m_watchRuns;
  bool m_started = false;
};

class ReplayPlayer : public FrameScript {
 public:
  explicit ReplayPlayer(const Replay& replay);

  std::shared_ptr<engine::InputSource> Input(std::shared_ptr<engine::InputSource> devices) override;
  // The window's own pauses are dropped: the replay sends the recorded ones.
  bool PassPause(bool) override { return false; }
  // Sends the recorded pauses, sets the recorded screen and gives the recorded length.
  bool NextFrame(float& seconds) override;

  bool finished() const;

 private:
  class Playback;
  const Replay& m_replay;
  std::shared_ptr<Playback> m_playback;
  size_t m_next = 0;
};

}  // namespace app
