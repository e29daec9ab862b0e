/*
 * Starts the clip with a delay on each enabling and counts the clip's length down in Update.
 */
#include "game/audio/countdown_sound.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void CountdownSound::OnEnable() {
  m_Source = GetComponent<engine::AudioSource>();
  if (!m_Source || !m_Source->clip) {
    engine::Log::Error("The countdown sound needs an audio source with a clip", &sceneObject());
    // With 0 left, the first Update with a positive delta time hides the object.
    m_TimeToDisable = 0.0f;
    return;
  }
  m_TimeToDisable = m_Source->clip->length();
  m_Source->PlayDelayed(k_StartDelay);
}

void CountdownSound::Update() {
  m_TimeToDisable -= engine::Time::DeltaTime();
  if (m_TimeToDisable < 0.0f) sceneObject().SetActive(false);
}

NIMBORA_REGISTER_COMPONENT(CountdownSound, "CountdownSound", engine::Component)
