#pragma once
// One trolley in motion: which parsed part it carries and the objects placed for it, element i
// made for element i of the part's list.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

struct TempStruct {
  int savedCollectionNumber = 0;
  engine::Ref<engine::SceneObject> trolley;
  std::vector<engine::Ref<engine::SceneObject>> trolleyChildes;
};
