#pragma once
// PooledObjects: inside a theme's level data, a template of a level part's object and how many
// copies of it to make in advance.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

struct PooledObjects {
  engine::Ref<engine::SceneObject> LevelPartObject;
  int amount = 0;

  static void Reflect(engine::TypeBuilder<PooledObjects>& t) {
    t.Field("LevelPartObject", &PooledObjects::LevelPartObject).Field("amount", &PooledObjects::amount);
  }
};
