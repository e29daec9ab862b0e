#include "game/character/character_fx_container.h"

void CharacterFxContainer::Reflect(engine::TypeBuilder<CharacterFxContainer>& t) {
  t.Field("characterFxConteiner", &CharacterFxContainer::characterFxConteiner);
}

NIMBORA_REGISTER_COMPONENT(CharacterFxContainer, "CharacterFxContainer", engine::Component)
