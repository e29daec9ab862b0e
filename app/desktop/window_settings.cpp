/*
 * Chooses the opening window from the command line and the saved settings, and writes a new size
 * back within the settings' limits.
 */
#include "app/desktop/window_settings.h"

#include <algorithm>

namespace app {

WindowState OpeningWindow(const DesktopOptions& options, const PlayerSettingsData& settings) {
  WindowState window;
  window.width = options.sizeGiven ? options.width : settings.windowWidth;
  window.height = options.sizeGiven ? options.height : settings.windowHeight;
  window.fullscreen = options.fullscreen || settings.fullscreen;
  return window;
}

bool RememberWindowSize(PlayerSettingsData& settings, int width, int height) {
  const int w = std::clamp(width, PlayerSettingsData::kMinWindowSide, PlayerSettingsData::kMaxWindowSide);
  const int h = std::clamp(height, PlayerSettingsData::kMinWindowSide, PlayerSettingsData::kMaxWindowSide);
  // Compared after clamping, so a size out of range that clamps to the saved one reports no
  // change.
  if (w == settings.windowWidth && h == settings.windowHeight) return false;
  settings.windowWidth = w;
  settings.windowHeight = h;
  return true;
}

}  // namespace app
