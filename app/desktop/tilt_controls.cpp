#include "app/desktop/tilt_controls.h"

#include <algorithm>
#include <cmath>

namespace app {

float TiltX(const TiltControls& controls) {
  if (controls.left || controls.right) return (controls.right ? 1.0f : 0.0f) - (controls.left ? 1.0f : 0.0f);
  const float stick = std::clamp(controls.stickX, -1.0f, 1.0f);
  if (std::abs(stick) > kStickDeadZone)
    return std::copysign((std::abs(stick) - kStickDeadZone) / (1.0f - kStickDeadZone), stick);
  if (controls.mouseInWindow) return std::clamp(controls.mouseX * 2.0f - 1.0f, -1.0f, 1.0f);
  return 0.0f;
}

engine::Vec3 TiltAcceleration(float x) {
  const float tilt = std::clamp(x, -1.0f, 1.0f);
  return {tilt, 0.0f, -std::sqrt(1.0f - tilt * tilt)};
}

}  // namespace app
