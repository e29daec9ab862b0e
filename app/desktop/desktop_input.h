#pragma once
// DesktopInput: what the desktop's keyboard, mouse and gamepad give the game, fed with plain
// events (the window's SDL events become these in SdlInputSource), so the mapping needs no window.
// The mouse's left button is finger 0 on the touch screen, the keys and the stick stand in for
// the tilt, and the wheel scrolls.
//
// The mouse steers only once the player moves it to: a click, a key or the stick puts it to rest,
// and it wakes when it moves a few pixels with no button held. So a pointer left over a button
// the player clicked (or anywhere, while the keys steer) never pulls the character aside. Each
// frame names the device the player steers with: the last one that did, the keys until then.

#include <optional>
#include <vector>

#include "app/desktop/tilt_controls.h"
#include "engine/input/input_source.h"

namespace app {

enum class MouseButton { Left, Right, Middle, Other };

class DesktopInput {
 public:
  // Pointer movement in screen pixels, with no button held, that makes the mouse steer.
  static constexpr float kMouseWakePixels = 8.0f;

  // Positions are screen pixels from the lower left. A key's own repeats are not events.
  void KeyChanged(engine::KeyCode key, bool down);
  void MouseMoved(engine::Vec2 position);
  void MouseButtonChanged(MouseButton button, bool down, engine::Vec2 position);
  // Notches: y away from the player, x to the right.
  void WheelTurned(engine::Vec2 notches);
  // The gamepad's left stick, -1 (left) to 1; 0 when the gamepad goes.
  void StickMoved(float x);
  void PointerInWindow(bool inside) { m_mouseInWindow = inside; }

  // Which device steers and how long the keys take to reach full tilt; applies from the next poll.
  void SetSteering(SteeringDevice device, float keyRampSeconds) {
    m_device = device;
    m_keyRamp.SetSeconds(keyRampSeconds);
  }
  // The drawing's width in pixels, across which the mouse leans from full left to full right.
  void SetScreenWidth(int width) { m_screenWidth = width; }

  // The devices' state for a frame `elapsed` seconds after the previous poll.
  void Poll(engine::InputFrame& frame, float elapsed);

 private:
  bool Held(engine::KeyCode key) const;
  void PutMouseToRest();

  std::vector<engine::KeyCode> m_held;
  std::vector<engine::KeyCode> m_downSincePoll;
  std::vector<engine::KeyCode> m_tapped;
  float m_stickX = 0.0f;
  bool m_mouseInWindow = false;
  bool m_mouseSteers = false;
  std::optional<engine::Vec2> m_mouseRestAt;  // where the mouse was put to rest; none before it is seen
  engine::Vec2 m_scroll{0.0f};                // wheel notches since the last poll
  engine::TiltDevice m_deviceInUse = engine::TiltDevice::Keys;
  bool m_touching = false;
  bool m_touchTapped = false;  // pressed and released since the last poll
  engine::Vec2 m_mouse{0.0f};
  SteeringDevice m_device = SteeringDevice::Any;
  KeyRamp m_keyRamp;
  int m_screenWidth = 1;
};

}  // namespace app
