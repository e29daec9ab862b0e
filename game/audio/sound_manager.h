#pragma once
// The sound manager of the start scene, reached through its static Instance. (Here is what the
// run calls: the music stems follow the run's speed; the stems themselves come with the sound.)

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class SoundManager : public engine::Component {
  NIMBORA_COMPONENT(SoundManager)
 public:
  static SoundManager* Instance() { return s_Instance; }

  // The run's speed ratio, 0 at the start speed and 1 at the top speed.
  void UpdateVolumes(float currentSpeedRatio) { m_SpeedRatio = currentSpeedRatio; }
  float SpeedRatio() const { return m_SpeedRatio; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline SoundManager* s_Instance = nullptr;
  float m_SpeedRatio = 0.0f;
};
