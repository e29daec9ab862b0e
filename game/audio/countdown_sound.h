#pragma once
// Plays the countdown sound a moment after its object is shown, and hides the object again once
// the clip's length has passed since then.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class CountdownSound : public engine::Component {
  NIMBORA_COMPONENT(CountdownSound)
 public:
  static constexpr float k_StartDelay = 0.5f;

  void OnEnable() override;
  void Update() override;

  float timeToDisable() const { return m_TimeToDisable; }

 private:
  engine::Ref<engine::AudioSource> m_Source;
  float m_TimeToDisable = 0.0f;
};
