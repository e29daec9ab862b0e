#pragma once
// A phone's tilt as the page hears it: `devicemotion` reports the acceleration including gravity
// in m/s², with its axes pointing out of the screen's right edge, top edge and face, and reads
// +9.81 on z lying flat with the screen up. The engine reads the same tilt in g, as a phone's
// accelerometer reports it natively: (0, 0, -1) lying flat, x growing as the right edge goes down.
//
// While the phone reports motion it steers, unless the player chose another device or holds a
// steering key; a phone that stops reporting (a desktop browser never starts) leaves the keys,
// mouse and touch to steer as in the window.

#include <optional>

#include "engine/input/input_source.h"
#include "game/services/player_settings.h"

namespace app {

inline constexpr double kStandardGravity = 9.80665;

// The engine's acceleration in g for a `devicemotion` reading in m/s².
engine::Vec3 AccelerationFromMotion(double x, double y, double z);

class MotionSteering {
 public:
  // Readings older than this are a phone that stopped reporting.
  static constexpr double kStaleSeconds = 1.0;

  // A reading (in m/s²) at `seconds` on the page's clock; non-finite readings (a browser
  // without the sensor sends nulls) are ignored.
  void Reading(double x, double y, double z, double seconds);
  // Puts the motion into a frame that the desktop devices filled, at `seconds`.
  void Apply(engine::InputFrame& frame, SteeringDevice chosen, double seconds) const;
  bool active(double seconds) const;

 private:
  std::optional<engine::Vec3> m_acceleration;
  double m_at = 0.0;
};

}  // namespace app
