#pragma once
// Plays the game on the page: opens SDL on the canvas, boots the engine into the start scene as
// the window does, and steps one frame of the shared frame loop per browser frame, on the page's
// clock. Sound starts after the player's first tap, as browsers allow; a hidden page is the
// application's pause; the data folder goes to the browser's storage after every write.

#include <cstdint>
#include <string>

#include <memory>

#include "app/replay_file.h"
#include "app/session_options.h"

namespace app {

struct WebStart {
  uint32_t seed = 0;
  SessionOptions options;  // --run-seconds and --invincible, from the page's address
  std::string dataFolder;  // where the save, settings and leaderboards live (kept by the page)
  std::string regularFont, boldFont;
  // A recording to play in place of the player (?replay=NAME), checked against what it recorded
  // when it ends; the seed, device, files and options are then the recording's.
  std::shared_ptr<const Replay> replay;
  // With a replay, ?undrawn=1: nothing is drawn, as headless, so the page's game step can be timed
  // on the same work as the desktop program's headless one.
  bool undrawn = false;
};

// Starts the session and hands it to the browser's main loop; returns at once. Non-zero (with the
// reason shown on the page) when the game cannot start.
int StartWebSession(const WebStart& start);

}  // namespace app
