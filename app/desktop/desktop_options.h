#pragma once
// Options of the windowed game: the window's size and an optional picture of the last frame.

#include <string>

namespace CLI {
class App;
}

namespace app {

struct DesktopOptions {
  int width = 540;  // portrait, like a phone
  int height = 960;
  std::string screenshot;  // PNG file written from the last frame before quitting
};

// Adds --window WxH and --screenshot FILE to the program's command line.
void AddDesktopOptions(CLI::App& program, DesktopOptions& options);

}  // namespace app
