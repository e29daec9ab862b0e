#pragma once
// The player's character controller: holds the character of a run and what it collects in it.
// (Here are the members the run manager calls; steering and lives come with the character.)

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/powerups/consumable.h"

class Character;
class CharacterCollider;
class LevelManagerDive;

class CharacterControllerDive : public engine::Component {
  NIMBORA_COMPONENT(CharacterControllerDive)
 public:
  engine::Ref<Character> character;                // the model of the current run
  engine::Ref<engine::SceneObject> characterSlot;  // set in the scene: where the model hangs
  engine::Ref<CharacterCollider> characterCollider;
  engine::Ref<LevelManagerDive> levelManager;
  engine::Ref<Consumable> inventory;  // the power-up held for later use; empty when none
  int maxLife = 3;

  // Coins (halos) and premium coins collected in the current run.
  int Coins() const { return m_Coins; }
  void SetCoins(int coins) { m_Coins = coins; }
  int Premium() const { return m_Premium; }
  void SetPremium(int premium) { m_Premium = premium; }
  int CurrentLife() const { return m_CurrentLife; }

  void Init();
  void CheatInvincible(bool invincible) { m_IsInvincible = invincible; }
  bool IsCheatInvincible() const { return m_IsInvincible; }
  // The controller's own steps of a run's start, end and first move; the run manager calls
  // them in this order around a run.
  void Begin() {}
  void End() {}
  void StartRunning() {}

  static void Reflect(engine::TypeBuilder<CharacterControllerDive>& t);

  // Tilt sensitivity, as the settings popup sets it.
  float sensSpeed = 0.0f;  // world units a second at a tilt of 1 g
  float AccelSens() const { return sensSpeed; }
  void SetAccelSens(float value) { sensSpeed = value; }

 private:
  int m_Coins = 0;
  int m_Premium = 0;
  int m_CurrentLife = 0;
  bool m_IsInvincible = false;
};
