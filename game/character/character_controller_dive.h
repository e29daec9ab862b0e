#pragma once
// The player's character controller: holds the character of a run and what it collects in it.
// (Here are the members the run manager calls; steering and lives come with the character.)

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/i_character_controller_input.h"
#include "game/powerups/consumable.h"

class Character;
class CharacterCollider;
class LevelManagerDive;

class CharacterControllerDive : public engine::Component, public ICharacterControllerInput {
  NIMBORA_COMPONENT(CharacterControllerDive)
 public:
  engine::Ref<::Character> character;              // the model of the current run
  engine::Ref<engine::SceneObject> characterSlot;  // set in the scene: where the model hangs
  engine::Ref<::CharacterCollider> characterCollider;
  engine::Ref<LevelManagerDive> levelManager;
  engine::Ref<Consumable> inventory;  // the power-up held for later use; empty when none
  int maxLife = 3;

  // Coins (halos) and premium coins collected in the current run.
  int Coins() const override { return m_Coins; }
  void SetCoins(int coins) override { m_Coins = coins; }
  int Premium() const override { return m_Premium; }
  void SetPremium(int premium) override { m_Premium = premium; }
  int CurrentLife() const override { return m_CurrentLife; }

  void Init() override;
  void CheatInvincible(bool invincible) override { m_IsInvincible = invincible; }
  bool IsCheatInvincible() const override { return m_IsInvincible; }
  // The controller's own steps of a run's start, end and first move; the run manager calls
  // them in this order around a run.
  void Begin() override {}
  void End() override {}
  void StartRunning() {}

  static void Reflect(engine::TypeBuilder<CharacterControllerDive>& t);

  // ---- Stand-in for the run states, until the complete controller is merged: the interface,
  // lives that can be set, and the active power-ups, whose ending drops them all.
  void SetCurrentLife(int value) override { m_CurrentLife = value < 0 ? 0 : value; }
  int MaxLife() const override { return maxLife; }
  void SetMaxLife(int value) override { maxLife = value; }
  float Bleeding() const override { return 0.0f; }
  void SetBleeding(float) override {}
  engine::AudioSource* PowerupSource() const override { return nullptr; }
  void SetPowerupSource(engine::AudioSource*) override {}
  ::Character* Character() const override { return character.get(); }
  void SetCharacter(::Character* value) override { character = value; }
  ::TrackManager* TrackManager() const override { return nullptr; }
  void SetTrackManager(::TrackManager*) override {}
  LevelManagerDive* LevelManager() const override;
  void SetLevelManager(LevelManagerDive* value) override;
  ::CharacterCollider* CharacterCollider() const override { return characterCollider.get(); }
  engine::Transform& transform() const override { return Component::transform(); }
  std::vector<Consumable*>& GetConsumables() override { return m_ConsumablePointers; }
  std::shared_ptr<engine::AudioClip> PowerUpSourceClipSet(std::shared_ptr<engine::AudioClip> a) override {
    return a;
  }
  void PowerUpSourceClipPlay(bool) override {}
  void CleanConsumable() override {
    for (const engine::Ref<Consumable>& c : m_ActiveConsumables)
      if (c) c->Ended(*this);
    m_ActiveConsumables.clear();
  }
  void StopMoving() override {}
  void UseConsumable(Consumable*, bool) override {}
  std::vector<engine::Ref<Consumable>>& Consumables() { return m_ActiveConsumables; }

 private:
  std::vector<engine::Ref<Consumable>> m_ActiveConsumables;
  std::vector<Consumable*> m_ConsumablePointers;
  // ---- End of the stand-in.

 private:
  int m_Coins = 0;
  int m_Premium = 0;
  int m_CurrentLife = 0;
  bool m_IsInvincible = false;
};
