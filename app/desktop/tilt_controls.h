#pragma once
// How the desktop stands in for a phone's tilt: the arrow keys (or A and D), else a gamepad's
// left stick, else the mouse's place across the window give the sideways tilt in g. The player
// may pick one device; the keys ramp up to full tilt over a chosen time. The mouse steers only
// while the player is using it to (see DesktopInput): a pointer left where a click put it is not
// a lean.

#include <optional>

#include "engine/core/math.h"
#include "engine/input/input_source.h"
#include "game/services/player_settings.h"

namespace app {

struct TiltControls {
  bool left = false;         // left arrow or A held
  bool right = false;        // right arrow or D held
  float stickX = 0.0f;       // gamepad left stick, -1 to 1
  bool mouseSteers = false;  // the pointer is in the window and the player steers with it
  float mouseX = 0.5f;       // 0 at the window's left edge, 1 at its right
  SteeringDevice device = SteeringDevice::Any;
  float keyStrength = 1.0f;  // how far the keys have ramped, 0 to 1 (see KeyRamp)
};

// Stick movements smaller than this are the stick's rest, not a tilt.
inline constexpr float kStickDeadZone = 0.15f;

struct TiltReading {
  float x = 0.0f;                            // the sideways tilt in g, in [-1, 1]
  std::optional<engine::TiltDevice> device;  // what gives it; none when nothing steers
};

// The tilt from the chosen device; with any device, keys win over the stick and the stick over
// the mouse.
TiltReading ReadTilt(const TiltControls& controls);
inline float TiltX(const TiltControls& controls) {
  return ReadTilt(controls).x;
}
// The engine's name for a device the player picked; none for any.
std::optional<engine::TiltDevice> ChosenTiltDevice(SteeringDevice device);
// The acceleration a phone held that way reports: one g, screen up, leaning by x.
engine::Vec3 TiltAcceleration(float x);

// A key gives no tilt at first and full tilt after the ramp time, as a phone tipped over by a
// hand would: small taps steer gently. Changing direction starts the ramp again from nothing.
class KeyRamp {
 public:
  // Seconds from no tilt to full tilt; 0 or less (or not a number) is at once.
  void SetSeconds(float seconds);
  float seconds() const { return m_seconds; }
  // The key tilt's strength, 0 to 1, after `elapsed` more seconds with `direction` held
  // (-1 left, 0 none or both, 1 right).
  float Step(int direction, float elapsed);

 private:
  float m_seconds = 0.0f;
  int m_direction = 0;
  float m_strength = 0.0f;
};

}  // namespace app
