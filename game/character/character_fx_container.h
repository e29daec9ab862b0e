#pragma once
// The effect objects that follow the character during a run: general ones, and one per power-up
// type, copied from the catalogue's effects on creation. The run manager hangs them on the
// character at a run's start and takes them back after; the power-ups show and hide them.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/powerups/consumable_database.h"
#include "game/powerups/consumable_type.h"

class CharacterFxContainer : public engine::Component {
  NIMBORA_COMPONENT(CharacterFxContainer)
 public:
  std::vector<engine::Ref<engine::SceneObject>> characterFxConteiner;
  ConsumableDatabase consumableDatabase;

  const std::map<ConsumableType, engine::Ref<engine::SceneObject>>& PowerUpsFxConteiner() const {
    return powerUpsFxConteiner;
  }
  std::map<ConsumableType, engine::Ref<engine::SceneObject>>& PowerUpsFxConteiner() {
    return powerUpsFxConteiner;
  }

  // Raises ContentError naming the power-up and the field when the container cannot be built:
  // a power-up without activatedParticle, or a type that appears twice.
  void Validate() const;

  // Makes one hidden copy of each power-up's effect, from the last power-up to the first; a
  // container that cannot be built logs its ContentError and holds no effect.
  void Awake() override;

  static void Reflect(engine::TypeBuilder<CharacterFxContainer>& t);

 private:
  std::map<ConsumableType, engine::Ref<engine::SceneObject>> powerUpsFxConteiner;
};
