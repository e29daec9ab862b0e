// The window opening as the player left it, unless the command line says otherwise.

#include "app/desktop/window_settings.h"

#include <gtest/gtest.h>

namespace {

// The remembered size applies until sizeGiven is set; width and height in the options count only
// with that flag.
TEST(WindowSettings, TheCommandLineWinsOverTheRememberedWindow) {
  PlayerSettingsData remembered;
  remembered.windowWidth = 720;
  remembered.windowHeight = 1280;
  app::DesktopOptions options;
  app::WindowState window = app::OpeningWindow(options, remembered);
  EXPECT_EQ(window.width, 720);
  EXPECT_EQ(window.height, 1280);
  EXPECT_FALSE(window.fullscreen);

  options.width = 360;
  options.height = 640;
  options.sizeGiven = true;
  window = app::OpeningWindow(options, remembered);
  EXPECT_EQ(window.width, 360);
  EXPECT_EQ(window.height, 640);

  options.fullscreen = true;
  EXPECT_TRUE(app::OpeningWindow(options, remembered).fullscreen);
  // Fullscreen comes from either side: leaving the option off does not cancel a remembered
  // fullscreen window.
  options.fullscreen = false;
  remembered.fullscreen = true;
  EXPECT_TRUE(app::OpeningWindow(options, remembered).fullscreen);
}

TEST(WindowSettings, ASizeThePlayerGivesIsRememberedWithinRange) {
  PlayerSettingsData settings;
  // The result tells whether the settings changed, so giving the size already held returns false.
  EXPECT_FALSE(app::RememberWindowSize(settings, settings.windowWidth, settings.windowHeight));
  EXPECT_TRUE(app::RememberWindowSize(settings, 600, 1000));
  EXPECT_EQ(settings.windowWidth, 600);
  EXPECT_EQ(settings.windowHeight, 1000);
  // Each side is brought into range by itself: 10 is raised to the minimum and 99999 lowered to
  // the maximum.
  EXPECT_TRUE(app::RememberWindowSize(settings, 10, 99999));
  EXPECT_EQ(settings.windowWidth, PlayerSettingsData::kMinWindowSide);
  EXPECT_EQ(settings.windowHeight, PlayerSettingsData::kMaxWindowSide);
}

}  // namespace
