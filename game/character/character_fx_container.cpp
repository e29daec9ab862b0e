/*
 * Turns the power-up catalogue into hidden effect objects, stored by power-up type. Awake
 * validates the whole catalogue before it copies anything, so a faulty one leaves the map empty
 * instead of half filled.
 */
#include "game/character/character_fx_container.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"

void CharacterFxContainer::Validate() const {
  consumableDatabase.Validate();
  for (size_t i = 0; i < consumableDatabase.consumbales.size(); ++i) {
    const Consumable& consumable = *consumableDatabase.consumbales[i];
    if (!consumable.activatedParticle)
      throw engine::ContentError("", consumable.sceneObject().Path(),
                                 consumable.GetType().name + ".activatedParticle",
                                 "is not set: the effect container of " + sceneObject().Path() +
                                     " needs an effect for every power-up");
  }
}

void CharacterFxContainer::Awake() {
  try {
    Validate();
  } catch (const engine::ContentError& e) {
    // The error stops here: the component stays in the scene, and a lookup by type in its map
    // finds nothing.
    engine::Log::Error(e.what(), this);
    return;
  }
  const std::vector<engine::Ref<Consumable>>& catalogue = consumableDatabase.consumbales;
  // Testing before the decrement keeps the unsigned index from wrapping: three entries are visited
  // as 2, 1, 0, and an empty catalogue skips the loop.
  for (size_t i = catalogue.size(); i-- > 0;) {
    const Consumable& consumable = *catalogue[i];
    // Parented to the container's own transform, so the copies move along when the container is
    // hung on another object.
    engine::SceneObject* effect =
        engine::Instantiate(consumable.activatedParticle->sceneObject(), &transform());
    effect->SetActive(false);
    powerUpsFxConteiner[consumable.GetConsumableType()] = effect;
  }
}

void CharacterFxContainer::Reflect(engine::TypeBuilder<CharacterFxContainer>& t) {
  t.Field("characterFxConteiner", &CharacterFxContainer::characterFxConteiner)
      .Field("consumableDatabase", &CharacterFxContainer::consumableDatabase);
}

NIMBORA_REGISTER_COMPONENT(CharacterFxContainer, "CharacterFxContainer", engine::Component)
