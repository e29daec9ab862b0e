#pragma once
// The desktop's input read from SDL's events: each event is handed to DesktopInput, which maps
// the keyboard, mouse and gamepad to what the game reads; Escape (or a gamepad's B) is the back key.

#include <SDL.h>

#include "app/desktop/desktop_input.h"
#include "engine/input/input_source.h"

namespace app {

class SdlInputSource final : public engine::InputSource {
 public:
  SdlInputSource() = default;
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // Takes one event from the window's queue; `windowPixels` is the drawing size over the
  // window's size (more than 1 on high-density screens).
  void HandleEvent(const SDL_Event& event, float windowPixels);
  void Poll(engine::InputFrame& frame) override;

  // Which device steers and how long the keys take to reach full tilt; applies from the next poll.
  void SetSteering(SteeringDevice device, float keyRampSeconds) {
    m_devices.SetSteering(device, keyRampSeconds);
  }

  // The window's drawing size, for turning mouse positions into screen pixels.
  void SetScreenSize(int width, int height) {
    m_devices.SetScreenWidth(width);
    m_screenHeight = height;
  }

 private:
  DesktopInput m_devices;
  SDL_GameController* m_pad = nullptr;
  Uint64 m_lastPoll = 0;  // performance counter at the previous poll; 0 before the first
  int m_screenHeight = 1;
};

// The engine's key for an SDL key, or None for keys the game has no name for.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace app
