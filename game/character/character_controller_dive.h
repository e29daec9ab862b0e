#pragma once
// The player's character controller: steers the character by tilt inside its corridor, and holds
// what a run gives and takes: lives, coins, premium coins, damage, the held and active power-ups.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/input/key_code.h"
#include "engine/reflect/type_registry.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/done_boundary.h"
#include "game/character/i_character_controller_input.h"
#include "game/powerups/consumable.h"

class CharacterControllerDive : public engine::Component, public ICharacterControllerInput {
  NIMBORA_COMPONENT(CharacterControllerDive)
 public:
  // The desktop's control for the held power-up; a touch on its icon calls UseInventory too.
  static constexpr engine::KeyCode k_UseInventoryKey = engine::KeyCode::Space;
  // Room for every kind at once, so that starting a power-up never allocates.
  static constexpr size_t k_ActiveCapacity = 8;

  engine::Ref<::Character> character;  // the model of the current run
  engine::Ref<::CharacterCollider> characterCollider;
  ::TrackManager* trackManager = nullptr;  // the lane runner's; never set in a dive
  engine::Ref<LevelManagerDive> levelManager;
  int maxLife = 3;
  engine::Ref<Consumable> inventory;  // the power-up held for later use; empty when none
  float gravityScale = 0.0f;
  float sensSpeed = 0.0f;  // world units a second at a tilt of 1 g
  Done_Boundary boundary;
  engine::Vec2 dir{0.0f};  // the last step's steering, already scaled by the step
  std::shared_ptr<engine::AudioClip> powerUpUseSound;
  engine::Ref<engine::AudioSource> powerupSource;
  std::map<std::string, engine::Ref<engine::SceneObject>> FXsz;
  engine::Ref<engine::SceneObject> characterSlot;  // where the model hangs during a run

  // ICharacterControllerInput, in its order.
  int CurrentLife() const override { return m_CurrentLife; }
  // Lives never go below 0.
  void SetCurrentLife(int value) override { m_CurrentLife = value < 0 ? 0 : value; }
  int MaxLife() const override { return maxLife; }
  void SetMaxLife(int value) override { maxLife = value; }
  int Coins() const override { return m_Coins; }
  void SetCoins(int value) override { m_Coins = value; }
  int Premium() const override { return m_Premium; }
  void SetPremium(int value) override { m_Premium = value; }
  float Bleeding() const override { return m_Bleeding; }
  void SetBleeding(float value) override { m_Bleeding = value; }
  engine::AudioSource* PowerupSource() const override { return powerupSource.get(); }
  void SetPowerupSource(engine::AudioSource* source) override { powerupSource = source; }
  ::Character* Character() const override { return character.get(); }
  void SetCharacter(::Character* value) override { character = value; }
  ::TrackManager* TrackManager() const override { return trackManager; }
  void SetTrackManager(::TrackManager* value) override { trackManager = value; }
  LevelManagerDive* LevelManager() const override;
  void SetLevelManager(LevelManagerDive* value) override;
  ::CharacterCollider* CharacterCollider() const override { return characterCollider.get(); }
  void SetCharacterCollider(::CharacterCollider* value) { characterCollider = value; }
  engine::Transform& transform() const override { return Component::transform(); }
  std::vector<engine::Ref<Consumable>>& GetConsumables() override { return m_ActiveConsumables; }
  std::shared_ptr<engine::AudioClip> PowerUpSourceClipSet(std::shared_ptr<engine::AudioClip> a) override {
    return a;
  }
  void PowerUpSourceClipPlay(bool c) override;
  void CheatInvincible(bool invincible) override { m_IsInvincible = invincible; }
  bool IsCheatInvincible() const override { return m_IsInvincible; }
  void Init() override;
  void Begin() override;
  void End() override { CleanConsumable(); }
  void CleanConsumable() override;
  void StopMoving() override {}
  void UseConsumable(Consumable* c, bool isInventory) override;

  std::vector<engine::Ref<Consumable>>& Consumables() { return m_ActiveConsumables; }
  float AccelSens() const { return sensSpeed; }
  void SetAccelSens(float value) { sensSpeed = value; }
  void StartRunning() {}
  // Uses the held power-up when it can be used now; otherwise it stays held.
  void UseInventory();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  static void Reflect(engine::TypeBuilder<CharacterControllerDive>& t);

 private:
  void Steer();

  int m_Coins = 0;
  int m_Premium = 0;
  int m_CurrentLife = 0;
  float m_Bleeding = 0.0f;
  std::vector<engine::Ref<Consumable>> m_ActiveConsumables;
  int m_ObstacleLayer = 0;
  bool m_IsInvincible = false;
  engine::Ref<engine::AudioSource> m_Audio;
};
