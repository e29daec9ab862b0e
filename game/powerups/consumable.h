#pragma once
// Consumable: the base of the power-ups, timed effects on the character. A power-up is started
// once, ticked every frame while it runs, and ended when its time is up or the run ends.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/powerups/consumable_type.h"

class ICharacterControllerInput;

class Consumable : public engine::Component {
  NIMBORA_COMPONENT(Consumable)
 public:
  float duration = 0.0f;  // seconds of game time
  std::shared_ptr<engine::Sprite> icon;
  std::shared_ptr<engine::AudioClip> activatedSound;
  std::shared_ptr<engine::AudioClip> deactivatedSound;
  engine::Ref<engine::ParticleSystem> activatedParticle;
  bool canBeSpawned = true;  // the pickup spawner may place this kind

  bool active() const { return m_Active; }
  float timeActive() const { return m_SinceStart; }
  void ResetTime() { m_SinceStart = 0.0f; }

  virtual ConsumableType GetConsumableType() const = 0;
  virtual std::string GetConsumableName() const = 0;
  virtual int GetCost() const = 0;
  virtual int GetPremiumCost() const = 0;
  virtual bool CanBeUsed(ICharacterControllerInput& c);
  virtual void Started(ICharacterControllerInput& c);
  virtual void Tick(ICharacterControllerInput& c);
  virtual void Ended(ICharacterControllerInput& c);

  static void Reflect(engine::TypeBuilder<Consumable>& t);

 protected:
  bool m_Active = true;
  float m_SinceStart = 0.0f;
  engine::Ref<engine::ParticleSystem> m_ParticleSpawned;  // the effect shown on the character
};
