#pragma once
// FrameScript: what may take over a session's frames from its devices and clock: a recorder that
// keeps them, or a replay that plays recorded ones back. The frame loop calls it before every
// frame, in the window and headless alike.

#include <memory>

#include "app/replay_file.h"
#include "engine/input/input_source.h"

namespace app {

class FrameLoop;

class FrameScript {
 public:
  virtual ~FrameScript() = default;
  // The input source the engine should poll, given the session's own.
  virtual std::shared_ptr<engine::InputSource> Input(std::shared_ptr<engine::InputSource> devices) = 0;
  // Just before each frame, with what the session would give it: its length, the application
  // pauses asked for since the frame before and the screen (the input comes when the engine
  // polls). The script keeps it, or puts a recorded frame in its place; false ends the session.
  virtual bool NextFrame(ReplayFrame& frame) = 0;
  // Just after each frame, with the loop as the frame left it (its report and trace included).
  virtual void AfterFrame(const FrameLoop& loop) { (void)loop; }
};

}  // namespace app
