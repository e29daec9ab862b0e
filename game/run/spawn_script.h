#pragma once
// A few prepared obstacle copies that content activates one at a time. (Level content.)

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class SpawnScript : public engine::Component {
  NIMBORA_COMPONENT(SpawnScript)
 public:
  engine::Ref<engine::SceneObject> obj;
  float objectSpeed = 4.0f;
  int poolSize = 3;
  float time = 1.0f;
  std::vector<engine::Ref<engine::SceneObject>> Obstacle;
  engine::Vec2 spawnAngleR{45.0f, -45.0f};

  // Activates the first of the first poolSize copies that is not active in the hierarchy.
  void Activate();

  static void Reflect(engine::TypeBuilder<SpawnScript>& t);
};
