#pragma once
// A level part laid out along a path: the children of pathParent are its points, and it keeps a
// root for its objects and one for its collectibles. (Level content; the run does not call it.)

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class LevelManagerDive;

class LevelPart : public engine::Component {
  NIMBORA_COMPONENT(LevelPart)
 public:
  engine::Ref<engine::SceneObject> pathParent;
  engine::Ref<LevelManagerDive> manager;
  engine::Ref<engine::SceneObject> objectRoot;
  engine::Ref<engine::SceneObject> collectibleTransform;
  std::vector<engine::Ref<engine::SceneObject>> possibleObstacles;
  std::vector<float> obstaclePositions;
  float m_WorldLength = 0.0f;

  float worldLength() const { return m_WorldLength; }

  // The point at t (0 … 1) along the path: world position and rotation, interpolated between
  // neighbouring path points. The origin when the path has no points.
  std::pair<engine::Vec3, engine::Quat> GetPointAt(float t) const;
  std::pair<engine::Vec3, engine::Quat> GetPointAtInWorldUnit(float wt) const {
    return GetPointAt(wt / m_WorldLength);
  }

  void OnEnable() override;
  static void Reflect(engine::TypeBuilder<LevelPart>& t);
};
