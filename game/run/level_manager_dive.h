#pragma once
// The run manager: moves the world during a run and keeps its distance, score and multiplier.
// (Only the state that other subsystems read is here so far; the run itself comes with it.)

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class CharacterControllerDive;

class LevelManagerDive : public engine::Component {
  NIMBORA_COMPONENT(LevelManagerDive)
 public:
  static LevelManagerDive* Instance() { return s_Instance; }

  engine::Ref<CharacterControllerDive> characterController;
  float minSpeed = 5.0f;
  float maxSpeed = 10.0f;
  int speedStep = 4;

  float WorldDistance() const { return m_TotalWorldDistance; }
  int Multiplier() const { return m_Multiplier; }
  int Score() const { return m_Score; }
  float Speed() const { return m_Speed; }

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<LevelManagerDive>& t);

  // The run's state, written by the run step (and by tests that stand in for it).
  float m_TotalWorldDistance = 0.0f;
  int m_Multiplier = 1;
  int m_Score = 0;
  float m_Speed = 0.0f;

 private:
  static inline LevelManagerDive* s_Instance = nullptr;
};
