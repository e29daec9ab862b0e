#pragma once
// How a player wants the device's tilt read: the attitude they hold the device in while playing
// counts as level, small leans inside a dead zone count as none, and a response curve trades fine
// control near level for quick turns at full lean. A pure function, so the engine can apply it
// to every acceleration it hands on and tests can check it alone.

#include "engine/core/math.h"

namespace engine {

struct TiltShaping {
  // The acceleration the device reports at the player's rest attitude, in g.
  Vec3 rest{0.0f, 0.0f, -1.0f};
  // Leans up to this many g (either way, per axis) read as level; 0 to just under 1.
  float deadZone = 0.0f;
  // Exponent of the response past the dead zone: 1 is linear, above 1 gentler near level.
  float curve = 1.0f;

  static constexpr float kMaxDeadZone = 0.9f;
  static constexpr float kMinCurve = 0.25f;
  static constexpr float kMaxCurve = 4.0f;

  // Whether this shaping changes nothing.
  bool IsIdentity() const;
};

// The shaped acceleration: the sideways (x) and forward (y) leans measured from the rest attitude,
// each put through the dead zone and the curve and kept within -1..1 g; z passes unchanged.
// Out-of-range or non-finite settings are brought into range first, so any shaping is safe.
Vec3 ShapeTilt(const Vec3& raw, const TiltShaping& shaping);

// One axis of ShapeTilt: a lean in g from rest.
float ShapeTiltAxis(float lean, float deadZone, float curve);

}  // namespace engine
