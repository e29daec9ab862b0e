/*
 * Lets a test run the timing of Consumable without a character or a run. The test hands a
 * PowerUpTicker a power-up and an IdleController; each frame the ticker's Update passes the
 * controller to the power-up's Tick, until the power-up is no longer active. The ticker keeps the
 * controller as a plain pointer, and the controller keeps a reference to its scene object, so both
 * must outlive the ticking.
 */
#pragma once
// A power-up with the base timing only, ticked every frame by a ticker component the way the
// in-run state ticks the active ones, against a controller that holds nothing.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/character/i_character_controller_input.h"
#include "game/powerups/consumable.h"

namespace powerups_test {

// Overrides only the descriptive getters, so ticking and ending stay those of Consumable.
class TimedPowerUp : public Consumable {
  NIMBORA_COMPONENT(TimedPowerUp)
 public:
  // Borrows one of the game's real kinds, but no multiplier code comes with it.
  ConsumableType GetConsumableType() const override { return ConsumableType::SCORE_MULTIPLAYER; }
  std::string GetConsumableName() const override { return "Timed"; }
  int GetCost() const override { return 0; }
  int GetPremiumCost() const override { return 0; }
};

// The controller seen through its interface, with no character, sounds or active list entries.
class IdleController : public ICharacterControllerInput {
 public:
  // Keeps a reference to the object, whose transform is the one transform() returns.
  explicit IdleController(engine::SceneObject& object) : m_object(object) {}

  int CurrentLife() const override { return 3; }
  // The setters drop their argument, so the getters stay constant: after SetCurrentLife(1),
  // CurrentLife() still returns 3.
  void SetCurrentLife(int) override {}
  int MaxLife() const override { return 3; }
  void SetMaxLife(int) override {}
  int Coins() const override { return 0; }
  void SetCoins(int) override {}
  int Premium() const override { return 0; }
  void SetPremium(int) override {}
  float Bleeding() const override { return 0.0f; }
  void SetBleeding(float) override {}
  // Code that asks this controller for a sound source, character, track or run gets null.
  engine::AudioSource* PowerupSource() const override { return nullptr; }
  void SetPowerupSource(engine::AudioSource*) override {}
  ::Character* Character() const override { return nullptr; }
  void SetCharacter(::Character*) override {}
  ::TrackManager* TrackManager() const override { return nullptr; }
  void SetTrackManager(::TrackManager*) override {}
  LevelManagerDive* LevelManager() const override { return nullptr; }
  void SetLevelManager(LevelManagerDive*) override {}
  ::CharacterCollider* CharacterCollider() const override { return nullptr; }
  engine::Transform& transform() const override { return m_object.transform(); }
  // Hands out the list itself, so a caller can change it. It starts empty, and UseConsumable adds
  // nothing to it.
  std::vector<engine::Ref<Consumable>>& GetConsumables() override { return m_consumables; }
  std::shared_ptr<engine::AudioClip> PowerUpSourceClipSet(std::shared_ptr<engine::AudioClip>) override {
    return nullptr;
  }
  void PowerUpSourceClipPlay(bool) override {}
  void CheatInvincible(bool) override {}
  bool IsCheatInvincible() const override { return false; }
  void Init() override {}
  void Begin() override {}
  void End() override {}
  void CleanConsumable() override {}
  void StopMoving() override {}
  void UseConsumable(Consumable*, bool) override {}

 private:
  engine::SceneObject& m_object;
  std::vector<engine::Ref<Consumable>> m_consumables;
};

// Ticks its power-up each frame while it is active.
class PowerUpTicker : public engine::Component {
  NIMBORA_COMPONENT(PowerUpTicker)
 public:
  engine::Ref<Consumable> consumable;
  // Must be set before the first frame with an active power-up, because Update dereferences it
  // unchecked.
  ICharacterControllerInput* controller = nullptr;

  void Update() override {
    // The reference is tested first, so a ticker without a power-up does nothing.
    if (consumable && consumable->active()) consumable->Tick(*controller);
  }
};

}  // namespace powerups_test
