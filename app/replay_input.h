#pragma once
// The two ends of a replay around the engine's input: a recorder that keeps each frame's length,
// input and application pauses as a session plays, and a player that hands them back frame by
// frame. Both serve the window and the headless runner alike, through the frame loop.

#include <memory>
#include <string>

#include "app/frame_script.h"
#include "app/replay_file.h"
#include "app/session_limits.h"

namespace app {

// The player's data folder as it is now: every plain file in it, by name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> ReadDataFolder(const std::string& folder);

class ReplayRecorder : public FrameScript {
 public:
  // `replay` holds the seed, options, device and files of the session; frames are added here,
  // up to `maxFrames` (what a replay file holds): a full recording ends the session.
  explicit ReplayRecorder(Replay replay, int64_t maxFrames = kMaxReplayFrames);

  std::shared_ptr<engine::InputSource> Input(std::shared_ptr<engine::InputSource> devices) override;
  bool NextFrame(ReplayFrame& frame) override;

  // The results and the trace the session saw after its first `frames` frames.
  void SetResults(std::string resultsJson, uint64_t trace, int64_t frames);
  const Replay& replay() const { return m_replay; }

 private:
  class Recording;
  Replay m_replay;
  int64_t m_maxFrames;
  std::shared_ptr<Recording> m_recording;
  bool m_started = false;
};

class ReplayPlayer : public FrameScript {
 public:
  explicit ReplayPlayer(const Replay& replay);

  std::shared_ptr<engine::InputSource> Input(std::shared_ptr<engine::InputSource> devices) override;
  // The recorded length, pauses and screen in place of the session's own (a window's pauses and
  // resizing while it shows a replay are not the game's).
  bool NextFrame(ReplayFrame& frame) override;

  bool finished() const;

 private:
  class Playback;
  const Replay& m_replay;
  std::shared_ptr<Playback> m_playback;
  size_t m_next = 0;
};

}  // namespace app
