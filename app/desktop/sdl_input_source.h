#pragma once
// The desktop's input: keyboard, mouse and gamepad read from SDL's events. The mouse's left
// button is finger 0 on the touch screen, the keys and the stick stand in for the tilt, Escape
// (or a gamepad's B) is the back key.

#include <SDL.h>

#include <vector>

#include "app/desktop/tilt_controls.h"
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
    m_device = device;
    m_keyRamp.SetSeconds(keyRampSeconds);
  }

  // The window's drawing size, for turning mouse positions into screen pixels.
  void SetScreenSize(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
  }

 private:
  void KeyChanged(engine::KeyCode key, bool down);
  bool Held(engine::KeyCode key) const;

  std::vector<engine::KeyCode> m_held;
  std::vector<engine::KeyCode> m_downSincePoll;
  std::vector<engine::KeyCode> m_tapped;
  SDL_GameController* m_pad = nullptr;
  float m_stickX = 0.0f;
  bool m_mouseInWindow = false;
  bool m_touching = false;
  bool m_touchTapped = false;  // pressed and released since the last poll
  engine::Vec2 m_mouse{0.0f};  // screen pixels from the lower left
  SteeringDevice m_device = SteeringDevice::Any;
  KeyRamp m_keyRamp;
  Uint64 m_lastPoll = 0;  // performance counter at the previous poll; 0 before the first
  int m_screenWidth = 1;
  int m_screenHeight = 1;
};

// The engine's key for an SDL key, or None for keys the game has no name for.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace app
