/*
 * Measures the x and y leans from the rest attitude and runs each through ShapeTiltAxis, which
 * replaces non-finite input and clamps before computing.
 */
#include "engine/input/tilt_shaping.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Finite(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

}  // namespace

bool TiltShaping::IsIdentity() const {
  return rest == Vec3(0.0f, 0.0f, -1.0f) && deadZone == 0.0f && curve == 1.0f;
}

float ShapeTiltAxis(float lean, float deadZone, float curve) {
  // The cap below 1 keeps the divisor 1 - zone away from zero.
  const float zone = std::clamp(Finite(deadZone, 0.0f), 0.0f, TiltShaping::kMaxDeadZone);
  const float exponent = std::clamp(Finite(curve, 1.0f), TiltShaping::kMinCurve, TiltShaping::kMaxCurve);
  // Measured from a tilted rest, a lean can exceed 1 g: raw 0.8 with rest -0.5 gives 1.3, cut to
  // 1.
  const float magnitude = std::min(std::abs(Finite(lean, 0.0f)), 1.0f);
  if (magnitude <= zone) return 0.0f;
  // Past the zone the response starts again from 0, so leaving the zone is never a jump.
  const float past = (magnitude - zone) / (1.0f - zone);
  // With lean -0.6, zone 0.2 and curve 2, past is 0.5 and the result -0.25.
  return std::copysign(std::pow(past, exponent), lean);
}

Vec3 ShapeTilt(const Vec3& raw, const TiltShaping& shaping) {
  const float restX = std::clamp(Finite(shaping.rest.x, 0.0f), -1.0f, 1.0f);
  const float restY = std::clamp(Finite(shaping.rest.y, 0.0f), -1.0f, 1.0f);
  return {ShapeTiltAxis(raw.x - restX, shaping.deadZone, shaping.curve),
          ShapeTiltAxis(raw.y - restY, shaping.deadZone, shaping.curve), raw.z};
}

}  // namespace engine
