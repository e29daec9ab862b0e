#include "app/desktop/desktop_input.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::KeyCode;

bool DesktopInput::Held(KeyCode key) const {
  return std::find(m_held.begin(), m_held.end(), key) != m_held.end();
}

void DesktopInput::KeyChanged(KeyCode key, bool down) {
  if (down) PutMouseToRest();
  if (key == KeyCode::None) return;
  if (down) {
    if (Held(key)) return;
    m_held.push_back(key);
    m_downSincePoll.push_back(key);
    return;
  }
  std::erase(m_held, key);
  // Down and up between two polls: the next frame still sees the press.
  if (std::find(m_downSincePoll.begin(), m_downSincePoll.end(), key) != m_downSincePoll.end())
    m_tapped.push_back(key);
}

void DesktopInput::PutMouseToRest() {
  m_mouseSteers = false;
  m_mouseRestAt = m_mouse;
}

void DesktopInput::MouseMoved(engine::Vec2 position) {
  m_mouse = position;
  m_mouseInWindow = true;
  // A drag with a button held scrolls or presses; it is not a lean.
  if (m_touching || Held(KeyCode::Mouse1) || Held(KeyCode::Mouse2)) return;
  if (!m_mouseRestAt) {
    m_mouseRestAt = m_mouse;
    return;
  }
  if (glm::length(m_mouse - *m_mouseRestAt) >= kMouseWakePixels) m_mouseSteers = true;
}

void DesktopInput::MouseButtonChanged(MouseButton button, bool down, engine::Vec2 position) {
  m_mouse = position;
  // A click presses what is under the pointer; it does not steer, before or after.
  PutMouseToRest();
  switch (button) {
    case MouseButton::Left:
      if (!down && !m_touching) return;
      if (!down) m_touchTapped = true;
      m_touching = down;
      return;
    case MouseButton::Right:
      KeyChanged(KeyCode::Mouse1, down);
      return;
    case MouseButton::Middle:
      KeyChanged(KeyCode::Mouse2, down);
      return;
    case MouseButton::Other:
      return;
  }
}

void DesktopInput::WheelTurned(engine::Vec2 notches) {
  m_scroll += notches;
}

void DesktopInput::StickMoved(float x) {
  m_stickX = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
  if (std::abs(m_stickX) > kStickDeadZone) PutMouseToRest();
}

void DesktopInput::Poll(engine::InputFrame& frame, float elapsed) {
  TiltControls tilt;
  tilt.left = Held(KeyCode::LeftArrow) || Held(KeyCode::A);
  tilt.right = Held(KeyCode::RightArrow) || Held(KeyCode::D);
  tilt.stickX = m_stickX;
  tilt.mouseSteers = m_mouseSteers && m_mouseInWindow;
  tilt.mouseX = m_screenWidth > 0 ? m_mouse.x / static_cast<float>(m_screenWidth) : 0.5f;
  tilt.device = m_device;
  tilt.keyStrength = m_keyRamp.Step((tilt.right ? 1 : 0) - (tilt.left ? 1 : 0), elapsed);
  const TiltReading reading = ReadTilt(tilt);
  frame.acceleration = TiltAcceleration(reading.x);
  if (reading.device) m_deviceInUse = *reading.device;
  frame.tiltDevice = ChosenTiltDevice(m_device).value_or(m_deviceInUse);

  frame.keysHeld = m_held;
  frame.keysTapped = m_tapped;
  frame.mousePosition = m_mouse;
  frame.mouseScroll = m_scroll;
  m_scroll = engine::Vec2(0.0f);
  // A click quicker than a frame still shows as a touch for one frame, then ends.
  if (m_touching || m_touchTapped) frame.touches.push_back({0, m_mouse});
  m_touchTapped = false;
  m_tapped.clear();
  m_downSincePoll.clear();
}

}  // namespace app
