#include "game/obstacles/player_f_attraction.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/physics/rigidbody.h"

namespace {

// The shortest rotation that turns direction `from` onto direction `to`; none when either is
// zero. Opposite directions turn half a circle about any axis at right angles to them.
engine::Quat FromToRotation(const engine::Vec3& from, const engine::Vec3& to) {
  constexpr float kTiny = 1e-12f;
  if (glm::dot(from, from) < kTiny || glm::dot(to, to) < kTiny) return engine::IdentityRotation();
  const engine::Vec3 a = glm::normalize(from);
  const engine::Vec3 b = glm::normalize(to);
  const float cosine = glm::dot(a, b);
  if (cosine < -0.999999f) {
    engine::Vec3 axis = glm::cross(engine::Vec3(1.0f, 0.0f, 0.0f), a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(engine::Vec3(0.0f, 1.0f, 0.0f), a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const engine::Vec3 axis = glm::cross(a, b);
  return glm::normalize(engine::Quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void PlayerFAttraction::Attract(engine::Transform& character) {
  const engine::Vec3 d = character.position() - transform().position();
  character.SetRotation(FromToRotation(character.up(), d) * character.rotation());
  if (engine::Rigidbody* body = character.sceneObject().GetComponent<engine::Rigidbody>())
    body->AddForce(d * magnet);
}

void PlayerFAttraction::Reflect(engine::TypeBuilder<PlayerFAttraction>& t) {
  t.Field("magnet", &PlayerFAttraction::magnet);
}

NIMBORA_REGISTER_COMPONENT(PlayerFAttraction, "PlayerFAttraction", engine::Component)
