#pragma once
// The run manager: prepares the character for a run, counts down to the start, then each frame
// streams level parts into six cycling trolleys, spawns pickups, moves the world upward,
// accelerates and keeps the run's distance, score and multiplier.

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/reflect/type_registry.h"
#include "game/frame/pooler.h"
#include "game/frame/theme_data_dive.h"
#include "game/powerups/consumable_database.h"
#include "game/run/i_level_manager.h"
#include "game/run/level_part_data.h"
#include "game/run/multiplier_modifier.h"
#include "game/run/temp_struct.h"
#include "game/run/trolley_queue.h"

class CharacterControllerDive;
class CharacterCollider;
class CharacterFxContainer;

class LevelManagerDive : public engine::Component, public ILevelManager {
  NIMBORA_COMPONENT(LevelManagerDive)
 public:
  static constexpr float k_CountdownToStartLength = 5.0f;
  static constexpr float k_CountdownSpeed = 1.5f;
  static constexpr float k_Acceleration = 0.2f;
  // Trolleys above this height are recycled; pickups above the release height go back to their pools.
  static constexpr float k_RecycleHeight = 110.0f;
  static constexpr float k_PickupReleaseHeight = 55.0f;
  static constexpr const char* k_PremiumCoinPool = "Coin_Premium";

  static LevelManagerDive* Instance() { return s_Instance; }

  MultiplierModifierChain modifyMultiply;
  engine::Ref<CharacterControllerDive> characterController;
  engine::Ref<CharacterFxContainer> charFxContainer;
  engine::Ref<engine::SpringJoint2D> characterAnchor;
  engine::Ref<CharacterCollider> characterColliderInstance;
  float minSpeed = 5.0f;
  float maxSpeed = 10.0f;
  int speedStep = 4;
  bool invincible = false;
  // How far below the character the top of a fresh start's first part is placed, so that the
  // dive opens with something to steer round instead of an empty climb from below the view.
  // 0 places it at the origin, as every later part.
  float firstPartGap = 0.0f;
  ConsumableDatabase consumableDatabase;
  Pooler* pool = nullptr;                                      // the pool FillPool made last
  std::vector<engine::Ref<engine::SceneObject>> powerUpList;   // oldest first
  std::vector<engine::Ref<engine::SceneObject>> premiumCoins;  // oldest first
  std::map<ConsumableType, Pooler> powerUpsPoolDictionary;
  std::map<std::string, Pooler, std::less<>> poolDictionary;
  std::vector<engine::Ref<engine::SceneObject>> trolleys;
  // Switched on as each countdown starts: the countdown's sound plays and switches itself off.
  engine::Ref<engine::SceneObject> countdownSound;
  std::shared_ptr<engine::AudioClip> rankUpSound;
  std::shared_ptr<engine::AudioClip> challengeCompleteSound;  // an open challenge became complete

  // The level stream.
  int levelPartsAmount = 0;
  int currentLevelPart = 0;
  std::vector<StLevelPartCollection> savedCollection;
  bool canFree = false;
  int random = 0;
  int tempRandom = 0;
  TempStruct movedTroleysStruct;
  TrolleyQueue movedTrolleys;
  engine::Transform* trans = nullptr;

  float TimeToStart() const { return m_TimeToStart; }
  int Score() const override { return m_Score; }
  int Multiplier() const { return m_Multiplier; }
  float WorldDistance() const { return m_TotalWorldDistance; }
  float Speed() const { return m_Speed; }
  float SpeedRatio() const { return FractionOfSpeedRange(m_Speed); }
  // Where a speed stands between minSpeed and maxSpeed: 0 at the start speed, 1 at the top. A
  // range authored empty or upside down, or a speed that is not a number, counts as the start.
  float FractionOfSpeedRange(float speed) const {
    const float fraction = (speed - minSpeed) / (maxSpeed - minSpeed);
    return maxSpeed > minSpeed && std::isfinite(fraction) ? fraction : 0.0f;
  }
  // Null until a first run has chosen the theme.
  const ThemeDataDive* CurrentTheme() const { return m_HasTheme ? &m_CurrentThemeData : nullptr; }
  bool IsMoving() const { return m_IsMoving; }
  bool IsRerun() const { return m_Rerun; }
  void SetIsRerun(bool value) { m_Rerun = value; }
  bool IsRerunAfterGameOver() const { return rerunAfterGameOver; }
  void SetIsRerunAfterGameOver(bool value) { rerunAfterGameOver = value; }
  bool IsFirstRun() const { return firstRun; }
  void SetIsFirstRun(bool value) { firstRun = value; }

  void Begin() override;
  void End() override;
  void AddScore(int amount) override { m_Score += amount * m_Multiplier; }
  void StartCountdown();
  void StartMove(bool isRestart);
  void StopMove() { m_IsMoving = false; }
  void Hit();

  void AddCharacterFxsz(engine::SceneObject& character);
  void ReturnCharacterFxsz();
  // Adds to target a component of source's type with the value of every field of source.
  static engine::Component* GetCopyOf(const engine::Component& source, engine::SceneObject& target);

  // The first run's theme and its level data: kept as the current theme, parsed and pooled.
  void LoadTheme(const ThemeDataDive& theme);
  // The level stream. FillPool parses every level part of the current theme and makes a pool for
  // each of its templates and each power-up; it raises ContentError, naming the file, for a part
  // it cannot read.
  void FillPool();
  int RandomStageGenerator(const std::vector<int>& partsCount);
  void GetLevelPart();
  void ClearPoolDestroyObjects();
  void ClearsMovingTrolleys();

  // Pickups.
  void SpawnPremiumAndPowerup();
  void PowerupSpawnUpdate();
  void PickupConsumable();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<LevelManagerDive>& t);

 private:
  engine::Routine WaitToStart();
  void FreshStart();
  void RaiseFirstPart(engine::SceneObject& trolley);
  void AdvanceLevelPart();
  void ReleasePickups();
  void RecycleTrolley();
  // Returns the placed objects of a moving trolley to their pools, last to first.
  void FreeTrolleyObjects(const TempStruct& moving);
  void ParkTrolley(engine::SceneObject* trolley);
  void FreePowerUp(engine::SceneObject* pickup);
  void FreePremiumCoin(engine::SceneObject* coin);
  bool CreateCharacter();

  // A test or a benchmark puts a run where it needs it through tests/support/run_state.h.
  friend struct RunStateAccess;

  static inline LevelManagerDive* s_Instance = nullptr;
  // The run's state, read through the properties.
  float m_TimeToStart = -1.0f;
  float m_TotalWorldDistance = 0.0f;
  bool m_IsMoving = false;
  float m_Speed = 0.0f;
  float m_ScoreSpeed = 0.0f;
  float m_TimeSincePowerup = 0.0f;
  float m_TimeSinceLastPremium = 0.0f;
  int m_Multiplier = 1;
  ThemeDataDive m_CurrentThemeData;
  bool m_HasTheme = false;
  int m_Score = 0;
  float m_ScoreAccum = 0.0f;
  bool m_Rerun = false;
  bool firstRun = true;
  bool rerunAfterGameOver = false;
};
