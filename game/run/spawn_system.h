#pragma once
// Activates one of its spawn items, drawn at random among those not active, whenever its end
// point event fires. (Level content; the run does not call it.)

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class SpawnSystem : public engine::Component {
  NIMBORA_COMPONENT(SpawnSystem)
 public:
  std::vector<engine::Ref<engine::SceneObject>> spawnItems;

  engine::Event<>& EndPoint() { return endPont; }
  int LevelPart() const { return levelPart; }

  // Makes the end point event with LevelPartInstance as its listener.
  void Init();
  // Activates a random inactive item; does nothing when every item is active already.
  void LevelPartInstance();

  static void Reflect(engine::TypeBuilder<SpawnSystem>& t);

 private:
  engine::Event<> endPont;
  int levelPart = 0;
};
