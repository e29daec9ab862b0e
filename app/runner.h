#pragma once
// Plays the game without a window: boots the engine, opens the start scene from content and
// steps frames at a fixed frame time.

#include "app/cli/options.h"

namespace app {

int RunHeadless(const AppOptions& options);

}  // namespace app
