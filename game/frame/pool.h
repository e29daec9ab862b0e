#pragma once
// Pool: a scene component that makes a few copies of randomly chosen templates under its own
// object at start, all inactive, and activates them one at a time.

#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class Pool : public engine::Component {
  NIMBORA_COMPONENT(Pool)
 public:
  std::vector<engine::Ref<engine::SceneObject>> obj;  // templates to draw from
  int poolSize = 3;
  std::vector<engine::Ref<engine::SceneObject>> Obstacle;  // the copies made at start

  void Start() override;
  // Activates the first of the copies that is not active in the hierarchy, if any.
  void Activate();

  static void Reflect(engine::TypeBuilder<Pool>& t);
};
