#pragma once
// Options of the windowed game: the window's size, fullscreen, and an optional picture of the last
// frame. Without them the window opens as the player left it last time.

#include <string>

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
};

// Adds --window WxH, --fullscreen and --screenshot FILE to the program's command line.
void AddDesktopOptions(CLI::App& program, DesktopOptions& options);

}  // namespace app
