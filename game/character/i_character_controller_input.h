#pragma once
// The character's state as its collision handler and the power-ups see it: lives, coins,
// premium coins, damage, the power-up audio channel and the active power-ups.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

class Character;
class CharacterCollider;
class Consumable;
class LevelManagerDive;
class TrackManager;  // the lane runner's; never set in a dive

class ICharacterControllerInput {
 public:
  virtual ~ICharacterControllerInput() = default;

  virtual int CurrentLife() const = 0;
  virtual void SetCurrentLife(int value) = 0;
  virtual int MaxLife() const = 0;
  virtual void SetMaxLife(int value) = 0;
  virtual int Coins() const = 0;
  virtual void SetCoins(int value) = 0;
  virtual int Premium() const = 0;
  virtual void SetPremium(int value) = 0;
  virtual float Bleeding() const = 0;
  virtual void SetBleeding(float value) = 0;
  virtual engine::AudioSource* PowerupSource() const = 0;
  virtual void SetPowerupSource(engine::AudioSource* source) = 0;
  virtual ::Character* Character() const = 0;
  virtual void SetCharacter(::Character* character) = 0;
  virtual ::TrackManager* TrackManager() const = 0;
  virtual void SetTrackManager(::TrackManager* trackManager) = 0;
  virtual LevelManagerDive* LevelManager() const = 0;
  virtual void SetLevelManager(LevelManagerDive* levelManager) = 0;
  virtual ::CharacterCollider* CharacterCollider() const = 0;
  // The controller object's own scene node.
  virtual engine::Transform& transform() const = 0;
  // The active list itself, not a copy; an entry whose object is gone reads empty.
  virtual std::vector<engine::Ref<Consumable>>& GetConsumables() = 0;
  virtual std::shared_ptr<engine::AudioClip> PowerUpSourceClipSet(std::shared_ptr<engine::AudioClip> a) = 0;
  virtual void PowerUpSourceClipPlay(bool c) = 0;
  virtual void CheatInvincible(bool invincible) = 0;
  virtual bool IsCheatInvincible() const = 0;
  virtual void Init() = 0;
  virtual void Begin() = 0;
  virtual void End() = 0;
  virtual void CleanConsumable() = 0;
  virtual void StopMoving() = 0;
  virtual void UseConsumable(Consumable* c, bool isInventory) = 0;
};
