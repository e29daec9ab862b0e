#pragma once
// LevelLoader: a button handler that opens a scene by name in place of the open ones.

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class LevelLoader : public engine::Component {
  NIMBORA_COMPONENT(LevelLoader)
 public:
  void LoadLevel(const std::string& name);

  static void Reflect(engine::TypeBuilder<LevelLoader>& t) { t.Op("LoadLevel", &LevelLoader::LoadLevel); }
};
