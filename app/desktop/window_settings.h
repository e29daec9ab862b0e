#pragma once
// The window as the player left it: the size they gave it and whether it filled the screen,
// kept in the player settings. The command line wins over what was remembered.

#include "app/desktop/desktop_options.h"
#include "game/services/player_settings.h"

namespace app {

struct WindowState {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
};

// The window to open: --window's size, else the remembered one; fullscreen when asked for
// either way.
WindowState OpeningWindow(const DesktopOptions& options, const PlayerSettingsData& settings);

// Keeps a size the player gave the window in a window (not fullscreen); sizes outside what the
// settings accept are brought into range. Returns whether the settings changed.
bool RememberWindowSize(PlayerSettingsData& settings, int width, int height);

}  // namespace app
