#pragma once
// Options of the windowed game: the window's size, fullscreen, and an optional picture of the last
// frame. Without them the window opens as the player left it last time.

#include <string>
#include <vector>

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
  // Per-frame step and drawing times go to this file, and their summary to standard output at exit.
  std::string frameTimes;
};

// Adds the window's options (--window, --fullscreen, --tap, --screenshot, --frame-times) to the
// program's command line.
void AddDesktopOptions(CLI::App& program, DesktopOptions& options);

}  // namespace app
