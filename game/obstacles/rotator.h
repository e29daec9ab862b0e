#pragma once
// Keeps an object upright in the world whatever its parent's rotation does.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class Rotator : public engine::Component {
  NIMBORA_COMPONENT(Rotator)
 public:
  engine::Ref<engine::SceneObject> spinObject;
  float speed = 0.0f;  // authored with the scene; keeping upright does not read it

  void Update() override;

  static void Reflect(engine::TypeBuilder<Rotator>& t);
};
