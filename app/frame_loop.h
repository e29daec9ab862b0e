#pragma once
// FrameLoop: one frame of a session, the same in every front end. Everything that decides the game
// comes in here: the frame's length, the application pauses asked for since the frame before, the
// screen, the input (polled by the engine from the source the script wraps) and the session's
// options. A frame script may keep all of it or put a recording's in its place, so a replay is the
// game it recorded whichever front end played it and however busy the machine was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame_script.h"
#include "app/runner_report.h"
#include "app/session_options.h"

namespace engine {
class Engine;
}

namespace app {

// What a finished session came to.
struct SessionOutcome {
  int status = 0;
  RunReport report;
  int64_t frames = 0;
  uint64_t trace = 0;
  // The results and the trace after a replay's recorded number of frames, to compare with the
  // recording's; empty when the session stopped before.
  std::string resultsAtMark;
  uint64_t traceAtMark = 0;
};

class FrameLoop {
 public:
  // `resultsMark`: after this many frames the loop keeps the results and the trace (0: never).
  FrameLoop(engine::Engine& engine, const SessionOptions& options, uint32_t seed, FrameScript* script,
            int64_t resultsMark = 0);

  // An application pause (true) or resume (false); it reaches the game just before the next
  // frame, after this frame has been watched, in recording and replay alike.
  void QueuePause(bool paused) { m_pending.push_back(paused); }

  // Plays one frame of the given length (a script may change it). False, without a step, when the
  // script has no frame left.
  bool Step(float seconds);

  int64_t frames() const { return m_frames; }
  const RunWatcher& watcher() const { return m_watcher; }
  // The report of the session so far, without the session's timings.
  RunReport Report() const;
  // The outcome so far, for a session that ends now.
  SessionOutcome Outcome() const;

 private:
  void ApplySessionOptions();

  engine::Engine& m_engine;
  const SessionOptions m_options;
  const uint32_t m_seed;
  FrameScript* m_script;
  const int64_t m_resultsMark;
  RunWatcher m_watcher;
  std::vector<bool> m_pending;
  int64_t m_frames = 0;
  size_t m_timeUpRun = SIZE_MAX;  // the index of the run ended for its time
  std::string m_resultsAtMark;
  uint64_t m_traceAtMark = 0;
};

// Compares a replay's outcome with what its recording saw: 0 when they agree, 3 (with the
// difference on the error stream) when they do not, 1 when the replay stopped before the end.
int CheckReplay(const Replay& replay, const SessionOutcome& outcome);

// Writes text to a file, or to standard output for "-"; false when it could not be written.
bool WriteText(const std::string& path, const std::string& text);

}  // namespace app
