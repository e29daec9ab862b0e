#include "app/desktop/tilt_controls.h"

#include <algorithm>
#include <cmath>

namespace app {

TiltReading ReadTilt(const TiltControls& controls) {
  using engine::TiltDevice;
  const SteeringDevice device = controls.device;
  const bool any = device == SteeringDevice::Any;
  if ((any || device == SteeringDevice::Keys) && (controls.left || controls.right)) {
    const float direction = (controls.right ? 1.0f : 0.0f) - (controls.left ? 1.0f : 0.0f);
    return {direction * std::clamp(controls.keyStrength, 0.0f, 1.0f), TiltDevice::Keys};
  }
  const float stick = std::clamp(controls.stickX, -1.0f, 1.0f);
  if ((any || device == SteeringDevice::Gamepad) && std::abs(stick) > kStickDeadZone)
    return {std::copysign((std::abs(stick) - kStickDeadZone) / (1.0f - kStickDeadZone), stick),
            TiltDevice::Gamepad};
  if ((any || device == SteeringDevice::Mouse) && controls.mouseSteers)
    return {std::clamp(controls.mouseX * 2.0f - 1.0f, -1.0f, 1.0f), TiltDevice::Mouse};
  return {};
}

std::optional<engine::TiltDevice> ChosenTiltDevice(SteeringDevice device) {
  switch (device) {
    case SteeringDevice::Keys:
      return engine::TiltDevice::Keys;
    case SteeringDevice::Mouse:
      return engine::TiltDevice::Mouse;
    case SteeringDevice::Gamepad:
      return engine::TiltDevice::Gamepad;
    case SteeringDevice::Any:
      break;
  }
  return std::nullopt;
}

engine::Vec3 TiltAcceleration(float x) {
  const float tilt = std::clamp(x, -1.0f, 1.0f);
  // Keeps the vector one g long: a tilt of 0.6 leaves -0.8 for z.
  return {tilt, 0.0f, -std::sqrt(1.0f - tilt * tilt)};
}

void KeyRamp::SetSeconds(float seconds) {
  m_seconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

float KeyRamp::Step(int direction, float elapsed) {
  if (direction != m_direction) {
    m_direction = direction;
    m_strength = 0.0f;
  }
  if (direction == 0) return 0.0f;
  if (m_seconds <= 0.0f) {
    m_strength = 1.0f;
  } else if (std::isfinite(elapsed) && elapsed > 0.0f) {
    m_strength = std::min(1.0f, m_strength + elapsed / m_seconds);
  }
  return m_strength;
}

}  // namespace app
