#pragma once
// A list of objects kept for authoring; filling level parts from it is done by hand.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class FillArray : public engine::Component {
  NIMBORA_COMPONENT(FillArray)
 public:
  std::vector<engine::Ref<engine::SceneObject>> components;

  // Left to the author: nothing is derived from the list.
  void FillLevelParts() {}

  static void Reflect(engine::TypeBuilder<FillArray>& t) {
    t.Field("components", &FillArray::components).Op("FillLevelParts", &FillArray::FillLevelParts);
  }
};
