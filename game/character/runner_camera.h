#pragma once
// RunnerCamera: keeps its object at a fixed offset from a followed object's height, after every
// frame step has moved it; the followed object's x is not used.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class RunnerCamera : public engine::Component {
  NIMBORA_COMPONENT(RunnerCamera)
 public:
  engine::Ref<engine::SceneObject> player;
  float Yoffset = -10.0f;
  float Xoffset = -10.0f;

  void LateUpdate() override;

  static void Reflect(engine::TypeBuilder<RunnerCamera>& t);
};
