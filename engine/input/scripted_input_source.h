#pragma once
// ScriptedInputSource: an input source whose state code sets between frames. Tests and the
// headless runner's autopilot drive the game through it exactly as a player would.

#include <string_view>

#include "engine/input/input_source.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  void Poll(InputFrame& frame) override;

  void SetAcceleration(const Vec3& g) { m_state.acceleration = g; }
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Down and up before the next frame: that frame sees both.
  void TapKey(KeyCode key);
  void SetButton(std::string_view name, bool held);

  void TouchDown(int fingerId, const Vec2& position);
  void TouchMove(int fingerId, const Vec2& position);
  void TouchUp(int fingerId);

  void SetMousePosition(const Vec2& position) { m_state.mousePosition = position; }
  // Turns the wheel before the next frame, which alone sees it.
  void ScrollMouse(const Vec2& notches) { m_state.mouseScroll += notches; }
  void SetTiltDevice(TiltDevice device) { m_state.tiltDevice = device; }
  void PressMouse(int button = 0) { PressKey(MouseKey(button)); }
  void ReleaseMouse(int button = 0) { ReleaseKey(MouseKey(button)); }

 private:
  static KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
  }
  InputFrame m_state;
};

}  // namespace engine
