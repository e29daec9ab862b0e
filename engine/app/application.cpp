/*
 * Keeps the process-wide settings in one AppState record that the getters and setters share;
 * nothing here acts on a value, so a change takes effect only when other code reads it.
 */
#include "engine/app/application.h"

#include <cstdlib>

namespace engine {
namespace {

struct AppState {
  std::string dataPath;
  std::string contentPath = "content";
  int width = 1080;
  int height = 1920;
  int targetFrameRate = 60;
  int sleepTimeout = -1;
  bool quitRequested = false;
};

// Built on the first call, so it also works from another file's static initialiser.
AppState& State() {
  static AppState state;
  return state;
}

// An empty variable counts as unset. With only HOME=/home/u set, the result is
// /home/u/.local/share/nimbora; with none set, it is relative to the working directory.
std::string DefaultDataPath() {
  if (const char* env = std::getenv("NIMBORA_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/nimbora";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/nimbora";
  return ".nimbora";
}

}  // namespace

// Setting an empty path brings the default back, and the environment is then read anew at each
// call.
std::string Application::PersistentDataPath() {
  const std::string& set = State().dataPath;
  return set.empty() ? DefaultDataPath() : set;
}
void Application::SetPersistentDataPath(std::string path) {
  State().dataPath = std::move(path);
}
std::string Application::StreamingContentPath() {
  return State().contentPath;
}
void Application::SetStreamingContentPath(std::string path) {
  State().contentPath = std::move(path);
}
int Application::ScreenWidth() {
  return State().width;
}
int Application::ScreenHeight() {
  return State().height;
}
void Application::SetScreenSize(int width, int height) {
  State().width = width;
  State().height = height;
}
int Application::TargetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}
int Application::SleepTimeout() {
  return State().sleepTimeout;
}
void Application::SetSleepTimeout(int seconds) {
  State().sleepTimeout = seconds;
}
void Application::Quit() {
  State().quitRequested = true;
}
bool Application::IsQuitRequested() {
  return State().quitRequested;
}
void Application::ResetQuitRequest() {
  State().quitRequested = false;
}

}  // namespace engine
