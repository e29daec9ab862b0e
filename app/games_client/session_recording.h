#pragma once
// The window's session kept frame by frame for a games server: at each game over, what the session
// has played so far is taken as the replay of that run (a server plays a replay from the session's
// start and judges the last run it finishes). Taking it must not cost the frame: the frames are
// kept in blocks that are sealed as a run ends and shared by the runs taken, so the frame copies a
// few pointers, and the worker that posts the run puts the replay together away from the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_script.h"
#include "app/replay_file.h"

namespace app {

// One finished run with what it takes to build its replay.
struct RecordedRun {
  int64_t score = 0;
  double distance = 0.0;
  std::shared_ptr<const Replay> start;  // seed, options, device, files, tilt; no frames
  std::vector<std::shared_ptr<const std::vector<ReplayFrame>>> blocks;
  std::string results;
  uint64_t trace = 0;
  int64_t frames = 0;

  // The replay of the session up to this run's game over. Copies every frame: not for a frame.
  Replay Assemble() const;
};

class SessionRecording : public FrameScript {
 public:
  // `start` holds the session's seed, options, device and files; `inner`, when given, is a
  // script that runs as before with this one around it (a recorder for --record).
  SessionRecording(Replay start, std::function<void(RecordedRun)> onRunEnded, FrameScript* inner = nullptr);

  std::shared_ptr<engine::InputSource> Input(std::shared_ptr<engine::InputSource> devices) override;
  bool NextFrame(ReplayFrame& frame) override;
  void AfterFrame(const FrameLoop& loop) override;

  // The frames recorded so far, shared with what was taken before: all a game over costs the frame
  // besides the loop's report.
  RecordedRun Cut();

 private:
  class Recording;
  void Seal();

  Replay m_start;
  std::shared_ptr<const Replay> m_shared;
  std::function<void(RecordedRun)> m_onRunEnded;
  FrameScript* m_inner;
  std::shared_ptr<Recording> m_recording;
  std::vector<std::shared_ptr<const std::vector<ReplayFrame>>> m_sealed;
  std::vector<ReplayFrame> m_open;
  int64_t m_frames = 0;
  size_t m_runsSeen = 0;
  bool m_full = false;
};

}  // namespace app
