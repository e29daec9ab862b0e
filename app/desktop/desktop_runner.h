#pragma once
// Plays the game in a window: opens it with sound and input, boots the engine into the start
// scene like the headless runner, and steps a frame per displayed picture on the real clock.

#include "app/cli/options.h"
#include "app/desktop/desktop_options.h"
#include "app/frame_loop.h"
#include "app/frame_script.h"
#include "app/session_options.h"

namespace app {

// What the window plays besides the program's options: the session's options, and a frame
// script, when given, that records the frames or replays recorded ones in place of the devices
// and the clock; after `resultsMark` frames the results are kept for a replay's check.
struct WindowSession {
  SessionOptions options;
  FrameScript* script = nullptr;
  int64_t resultsMark = 0;
};

// 0 when the game ended normally; non-zero (with a message on stderr) when no window could be
// opened, the content is broken or the picture could not be written. `outcome`, when given,
// receives what the session came to.
int RunDesktop(const AppOptions& options, const DesktopOptions& desktop, const WindowSession& session = {},
               SessionOutcome* outcome = nullptr);

}  // namespace app
