#pragma once
// The character's collision handler: a configured one sits in the scene and the run manager
// copies its fields onto every new character. (Here are the members the run calls; the contact
// rules come with the character.)

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"

class CharacterFxContainer;

class CharacterCollider : public engine::Component {
  NIMBORA_COMPONENT(CharacterCollider)
 public:
  engine::Ref<CharacterFxContainer> characterFxContainer;

  // Obstacles do not hurt for the given seconds of game time.
  void SetInvincible(float timer);
  bool IsInvincible() const { return m_InvincibleTimer > 0.0f; }
  float InvincibleTimer() const { return m_InvincibleTimer; }

  void Update() override;
  static void Reflect(engine::TypeBuilder<CharacterCollider>& t);

 private:
  float m_InvincibleTimer = 0.0f;
};
