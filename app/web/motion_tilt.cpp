#include "app/web/motion_tilt.h"

#include <algorithm>
#include <cmath>

namespace app {

engine::Vec3 AccelerationFromMotion(double x, double y, double z) {
  const auto g = [](double v) { return static_cast<float>(-v / kStandardGravity); };
  return {g(x), g(y), g(z)};
}

void MotionSteering::Reading(double x, double y, double z, double seconds) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  m_acceleration = AccelerationFromMotion(x, y, z);
  m_at = seconds;
}

bool MotionSteering::active(double seconds) const {
  return m_acceleration && seconds - m_at <= kStaleSeconds;
}

void MotionSteering::Apply(engine::InputFrame& frame, SteeringDevice chosen, double seconds) const {
  if (!active(seconds) || chosen != SteeringDevice::Any) return;
  using engine::KeyCode;
  const auto held = [&](KeyCode key) {
    return std::find(frame.keysHeld.begin(), frame.keysHeld.end(), key) != frame.keysHeld.end();
  };
  if (held(KeyCode::LeftArrow) || held(KeyCode::RightArrow) || held(KeyCode::A) || held(KeyCode::D)) return;
  frame.acceleration = *m_acceleration;
  frame.tiltDevice = engine::TiltDevice::Accelerometer;
}

}  // namespace app
