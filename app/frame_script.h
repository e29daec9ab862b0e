#pragma once
// FrameScript: what may take over a session's frames from its devices and clock: a recorder that
// keeps them, or a replay that plays recorded ones back. The headless runner and the window's
// runner both call it around every frame.

#include <memory>

#include "engine/input/input_source.h"

namespace app {

class FrameScript {
 public:
  virtual ~FrameScript() = default;
  // The input source the engine should poll, given the session's own.
  virtual std::shared_ptr<engine::InputSource> Input(std::shared_ptr<engine::InputSource> devices) = 0;
  // The session's own application pause (true) or resume (false): whether to send it to the game.
  virtual bool PassPause(bool paused) = 0;
  // Just before each frame, with the length the session's clock gives it (which the script may
  // change); false ends the session.
  virtual bool NextFrame(float& seconds) = 0;
};

}  // namespace app
