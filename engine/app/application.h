#pragma once
// Process-wide application facts: where data and content live, the screen, frame pacing, and
// quit. Plain settings: the front end or the headless runner sets them at start.

#include <string>

namespace engine {

class Application {
 public:
  // The folder for the save file and other player data: the command option, else the
  // environment variable NIMBORA_DATA_DIR, else $XDG_DATA_HOME/nimbora (~/.local/share/nimbora).
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // The folder of authored content (scenes, templates, level parts, packages).
  static std::string StreamingContentPath();
  static void SetStreamingContentPath(std::string path);

  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  // -1 never sleeps (the screen stays on during a run), otherwise seconds.
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);

  // Asks the main loop to stop after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuitRequest();
};

}  // namespace engine
