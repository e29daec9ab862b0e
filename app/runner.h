#pragma once
// Plays the game without a window: boots the engine, opens the start scene from content and
// steps frames at a fixed frame time.

#include <vector>

#include "app/cli/options.h"

namespace app {

// A script of application events for a run without a window, which has no focus to lose: after
// each listed frame (counted from 1) the game is told it is paused, or resumed, as a phone
// tells it when the player leaves the game and comes back.
struct HeadlessOptions {
  std::vector<int> pauseAt;
  std::vector<int> resumeAt;
};

int RunHeadless(const AppOptions& options, const HeadlessOptions& headless = {});

}  // namespace app
