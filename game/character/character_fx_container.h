#pragma once
// The effect objects that follow the character during a run: general ones, and one per power-up
// type. The run manager hangs them on the character at a run's start and takes them back after.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/powerups/consumable_type.h"

class CharacterFxContainer : public engine::Component {
  NIMBORA_COMPONENT(CharacterFxContainer)
 public:
  std::vector<engine::Ref<engine::SceneObject>> characterFxConteiner;

  std::map<ConsumableType, engine::Ref<engine::SceneObject>>& PowerUpsFxConteiner() {
    return powerUpsFxConteiner;
  }

  static void Reflect(engine::TypeBuilder<CharacterFxContainer>& t);

 private:
  std::map<ConsumableType, engine::Ref<engine::SceneObject>> powerUpsFxConteiner;
};
