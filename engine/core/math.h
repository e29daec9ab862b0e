#pragma once
// Vector and rotation helpers on GLM. Rotations are quaternions; Euler angles are degrees,
// applied about z, then x, then y (so a 2D rotation is simply the z angle).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

Quat EulerDegrees(const Vec3& degrees);
inline Quat EulerDegrees(float x, float y, float z) {
  return EulerDegrees(Vec3(x, y, z));
}
// Angles in [0, 360), the inverse of EulerDegrees.
Vec3 ToEulerDegrees(const Quat& rotation);
inline Quat IdentityRotation() {
  return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float InverseLerp(float a, float b, float value);
float Clamp01(float value);
bool Approximately(float a, float b);

}  // namespace engine
