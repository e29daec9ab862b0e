#pragma once
// Plays the game in a window: opens it with sound and input, boots the engine into the start
// scene like the headless runner, and steps a frame per displayed picture on the real clock.

#include "app/cli/options.h"
#include "app/desktop/desktop_options.h"
#include "app/frame_script.h"

namespace app {

// 0 when the game ended normally; non-zero (with a message on stderr) when no window could be
// opened, the content is broken or the picture could not be written. A frame script, when given,
// records the frames or replays recorded ones in place of the devices and the clock.
int RunDesktop(const AppOptions& options, const DesktopOptions& desktop, FrameScript* script = nullptr);

}  // namespace app
