#pragma once
// Options of the windowed game: the window's size, fullscreen, a practice part, scripted taps,
// pictures of frames and frame times. Without them the window opens as the player left it last time.

#include <optional>
#include <string>
#include <vector>

#include "game/run/practice_run.h"

namespace CLI {
class App;
}

namespace app {

struct DesktopOptions {
  int width = 540;  // portrait, like a phone
  int height = 960;
  bool sizeGiven = false;  // --window was given: it wins over the remembered size
  bool fullscreen = false;
  std::string screenshot;  // PNG file written from the last frame before quitting
  // Frames (counted from 1) also pictured on the way, each beside the screenshot as NAME_FRAME.png.
  std::vector<int> screenshotFrames;
  // Scripted taps, as a finger gives them: pressed at the start of a frame (counted from 0) at a
  // window pixel (from the upper left), released two frames later.
  struct Tap {
    int frame = 0;
    int x = 0;
    int y = 0;
  };
  std::vector<Tap> taps;
  // Scripted mouse moves (no button held) and wheel turns at the start of a frame, at a window
  // pixel; a turn's notches are away from the player (negative scrolls a list down).
  std::vector<Tap> moves;
  struct Wheel {
    int frame = 0;
    int x = 0;
    int y = 0;
    int notches = 0;
  };
  std::vector<Wheel> wheels;
  // Per-frame step and drawing times go to this file, and their summary to standard output at exit.
  std::string frameTimes;
  // --practice THEME:PART: every run plays that one level part.
  std::optional<PracticeChoice> practice;
};

// Adds the window's options (--window, --fullscreen, --tap, --move, --wheel, --screenshot,
// --frame-times, --practice) to the program's command line.
void AddDesktopOptions(CLI::App& program, DesktopOptions& options);

}  // namespace app
