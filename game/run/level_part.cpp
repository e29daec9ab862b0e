/*
 * Gives a level part two nested scene objects when it is enabled, and turns a fraction of the way
 * along its path into a world position and rotation. The path is read from the children of
 * pathParent at each call, so there is no cached copy to refresh.
 */
#include "game/run/level_part.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/run/level_manager_dive.h"

void LevelPart::OnEnable() {
  engine::SceneObject* root = engine::SceneObject::Create("ObjectRoot");
  root->transform().SetParent(&transform(), false);
  engine::SceneObject* collectibles = engine::SceneObject::Create("Collectibles");
  collectibles->transform().SetParent(&root->transform(), false);
  objectRoot = root;
  collectibleTransform = collectibles;
}

std::pair<engine::Vec3, engine::Quat> LevelPart::GetPointAt(float t) const {
  const engine::SceneObject* path = pathParent.get();
  const int count = path ? path->transform().childCount() : 0;
  if (count == 0) return {engine::Vec3(0.0f), engine::IdentityRotation()};
  // Fractions are spread by point count, not by distance: with 5 points, t = 0.6 scales to 2.4,
  // which is 0.4 of the way from point 2 to point 3.
  const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(count - 1);
  const int index = static_cast<int>(std::floor(scaled));
  const engine::Transform* point = path->transform().GetChild(index);
  // At t = 1, or with a single point, there is no next child to blend towards.
  if (index >= count - 1) return {point->position(), point->rotation()};
  const engine::Transform* next = path->transform().GetChild(index + 1);
  const float f = scaled - static_cast<float>(index);
  return {point->position() + (next->position() - point->position()) * f,
          glm::slerp(point->rotation(), next->rotation(), f)};
}

void LevelPart::Reflect(engine::TypeBuilder<LevelPart>& t) {
  t.Field("pathParent", &LevelPart::pathParent)
      .Field("manager", &LevelPart::manager)
      .Field("possibleObstacles", &LevelPart::possibleObstacles)
      .Field("obstaclePositions", &LevelPart::obstaclePositions)
      .Field("m_WorldLength", &LevelPart::m_WorldLength);
}

NIMBORA_REGISTER_COMPONENT(LevelPart, "LevelPart", engine::Component)
