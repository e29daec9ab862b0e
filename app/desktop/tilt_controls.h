#pragma once
// How the desktop stands in for a phone's tilt: the arrow keys (or A and D), else a gamepad's
// left stick, else the mouse's place across the window give the sideways tilt in g.

#include "engine/core/math.h"

namespace app {

struct TiltControls {
  bool left = false;    // left arrow or A held
  bool right = false;   // right arrow or D held
  float stickX = 0.0f;  // gamepad left stick, -1 to 1
  bool mouseInWindow = false;
  float mouseX = 0.5f;  // 0 at the window's left edge, 1 at its right
};

// Stick movements smaller than this are the stick's rest, not a tilt.
inline constexpr float kStickDeadZone = 0.15f;

// The sideways tilt in g, in [-1, 1]; keys win over the stick, the stick over the mouse.
float TiltX(const TiltControls& controls);
// The acceleration a phone held that way reports: one g, screen up, leaning by x.
engine::Vec3 TiltAcceleration(float x);

}  // namespace app
