#include "game/character/character_collider.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/character/character_fx_container.h"

void CharacterCollider::SetInvincible(float timer) {
  m_InvincibleTimer = std::max(m_InvincibleTimer, timer);
}

void CharacterCollider::Update() {
  if (m_InvincibleTimer > 0.0f)
    m_InvincibleTimer = std::max(0.0f, m_InvincibleTimer - engine::Time::DeltaTime());
}

void CharacterCollider::Reflect(engine::TypeBuilder<CharacterCollider>& t) {
  t.Field("characterFxContainer", &CharacterCollider::characterFxContainer);
}

NIMBORA_REGISTER_COMPONENT(CharacterCollider, "CharacterCollider", engine::Component)
