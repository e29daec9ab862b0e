#pragma once
// The character's collision handler: turns contacts into collected halos, premium coins and
// power-ups, lost lives with slow motion and a camera pulse, the short invincibility after a hit,
// the damage look, the death record; and pulls the coin magnet's halos to the character. A
// configured one sits in the scene; the run manager copies its fields onto every new character.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "game/character/death_event.h"
#include "game/obstacles/collision_layers.h"

class Character;
class CharacterFxContainer;
class HitFlash;
class Coin;
class ICharacterControllerInput;

class CharacterCollider : public engine::Component {
  NIMBORA_COMPONENT(CharacterCollider)
 public:
  // The coin mover that runs every frame.
  using MoveCoinsTowardCharacter = void (CharacterCollider::*)();

  // A halo caught by the magnet, with the pool placement it was caught in: a halo that went back
  // to its pool has moved on to a new placement and is never pulled.
  struct MagnetCoin {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<Coin> coin;
    uint32_t placement = 0;
  };

  static const int s_HitHash;
  static const int s_AgonyHash;
  static const int s_BlinkingValueHash;
  static const int s_DamageValueHash;

  static constexpr float k_MagnetSpeed = 10.0f;    // the 3D pull
  static constexpr float k_MagnetSpeed2D = 50.0f;  // world units a second
  static constexpr int k_CoinsLayerIndex = COIN;
  static constexpr int k_ObstacleLayerIndex = OBSTACLE;
  static constexpr int k_PowerupLayerIndex = POWERUP;
  static constexpr int k_CoinFoldedLayerIndex = COINFOLDED;
  static constexpr int k_EnemyLayerIndex = ENEMY;
  static constexpr float k_DefaultInvinsibleTime = 3.0f;
  static constexpr float k_HurtSlowMoDuration = 0.25f;
  static constexpr float k_DeathSlowMoDuration = 1.0f;
  static constexpr float k_SlowMoScale = 0.5f;
  static constexpr float k_DeathMusicPitch = 0.5f;
  static constexpr float k_BleedingPerHit = 0.4f;
  static constexpr float k_BlinkValue = 0.6f;
  static constexpr float k_BlinkInterval = 0.2f;
  // The invincible look held still, for players who asked for reduced flashing.
  static constexpr float k_SteadyInvincibleValue = 0.3f;
  // Room for more halos than two magnet queries find, so that catching one never allocates.
  static constexpr size_t k_MagnetCapacity = 128;

  std::vector<int> ignoredLayers{CHARACTER, CHARACTER_PARTS};
  std::vector<MoveCoinsTowardCharacter> delMoveCoinTowardCharacter;
  ICharacterControllerInput* controller = nullptr;
  engine::Ref<engine::SceneObject> characterPivot;
  engine::Ref<engine::ParticleSystem> koParticle;
  engine::Ref<engine::ParticleSystem> crackFX;
  engine::Ref<engine::ParticleSystem> lootFX;
  engine::Ref<engine::ParticleSystem> WaveFX;
  engine::Ref<engine::ParticleSystem> pickupFX;
  engine::Ref<engine::ParticleSystem> kickFX;
  // Bursts of a collected halo and of a collected premium coin, each of its own look.
  engine::Ref<engine::ParticleSystem> haloFX;
  engine::Ref<engine::ParticleSystem> premiumHaloFX;
  // The flash over the view when the character loses a life.
  engine::Ref<HitFlash> hitFlash;
  engine::Ref<CharacterFxContainer> characterFxContainer;
  std::shared_ptr<engine::Material> contactMaterial;
  std::vector<std::shared_ptr<engine::Texture>> contactTexture2Ds;  // 0: birds, 1: "Loot" coins
  std::shared_ptr<engine::AudioClip> coinSound;
  std::shared_ptr<engine::AudioClip> premiumSound;
  // Played as a power-up is taken from the level, before the power-up's own use and start sounds.
  std::shared_ptr<engine::AudioClip> powerupPickupSound;
  bool shakeCamera = false;
  std::vector<MagnetCoin> magnetCoins;
  bool use3DBoxCollider = false;
  bool useFxWithCharacter = false;
  float enemyAnimationDelayCompensation = 0.2f;  // seconds between a bite and its damage
  float zoomConsumableDelay = 0.15f;             // seconds the bodies rest after a zoom changed the scale

  const DeathEvent& deathData() const { return m_DeathData; }
  engine::AudioSource* audio() const;
  bool IsInvincible() const { return m_Invincible; }

  // Particles a collected halo bursts into: the effect's authored burst, halved for players who
  // asked for reduced flashing (never none, so a halo still shows it was taken).
  static int BurstSize(int authored, bool reducedFlashing);

  void Init();
  // Obstacles stop touching the character, which blinks, for timer seconds of game time.
  void SetInvincible(float timer);
  // Held true by the invincibility power-up while it runs: no window ends the invincibility
  // then. False releases it and ends every window at its next frame.
  void SetInvincibleExplicit(bool invincible);
  // The model's bodies are simulated again a moment after a zoom changed its scale.
  void Zoom();
  // Catches a halo for the magnet, once.
  void AddMagnetCoin(engine::SceneObject& coin);
  bool IsMagnetCoin(const engine::SceneObject& coin) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  static void Reflect(engine::TypeBuilder<CharacterCollider>& t);

 private:
  // Contacts of one physics step arrive together; an object touched by two limbs counts once.
  static constexpr size_t k_ContactsPerStep = 32;
  // The timed effects run as fixed slots ticked each frame rather than as routines, so that a hit
  // or a power-up allocates nothing.
  static constexpr size_t k_InvincibleSlots = 8;
  static constexpr size_t k_BiteSlots = 4;

  // One running invincibility: its blinking and its time.
  struct Blinking {
    float timer = 0.0f;
    float elapsed = 0.0f;
    float value = 0.0f;
    float sinceChange = 0.0f;
  };

  ICharacterControllerInput* Controller();
  bool FirstContactThisStep(const engine::SceneObject& object);
  bool AnyInvincible();
  // Invincible, or standing still while the world waits: no contact can hurt.
  bool OutOfHarm();
  void CollectCoin(engine::SceneObject& coin);
  void Strike(engine::SceneObject& object);
  void LoseLife(const std::string& killer);
  void Hurt();
  void Die(const std::string& killer);
  void SwitchObstacleCollisions(bool ignore) const;
  void SetContactTexture(size_t index);
  void MoveCoinsTowardCharacter2D();
  void EndInvincibility();
  void TickInvincibility(float dt);
  void TickBites(float dt);
  void TickResumeBodies(float dt);
  void BiteLands();

  bool m_Invincible = false;
  bool m_HeldByPowerUp = false;  // the invincibility power-up runs and keeps the flag set
  std::array<Blinking, k_InvincibleSlots> m_Blinking{};
  size_t m_BlinkingCount = 0;
  std::array<float, k_BiteSlots> m_Bites{};  // seconds until each pending bite hurts
  size_t m_BiteCount = 0;
  float m_ResumeBodiesIn = -1.0f;  // seconds until the bodies are simulated again; < 0: none
  DeathEvent m_DeathData;
  engine::Ref<engine::AudioSource> m_Audio;
  engine::Ref<engine::Component> m_ControllerComponent;  // the component behind `controller`
  engine::Ref<engine::Rigidbody2D> m_Body;               // the model's own body, kept awake with its limbs
  engine::Ref<::Character> m_Character;
  std::array<const engine::SceneObject*, k_ContactsPerStep> m_StepContacts{};
  size_t m_StepContactCount = 0;
};
