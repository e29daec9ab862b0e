#pragma once
// The window a replay is shown in (--window) takes the program's window options: screenshots,
// fullscreen. Its size is the recording's.

#ifdef NIMBORA_DESKTOP
#include "app/desktop/desktop_options.h"

namespace app {
void SetReplayWindowOptions(const DesktopOptions& options);
}  // namespace app
#endif
