/*
 * Runs a timer down by frame time, mirrors it on an optional slider and, at the end, hides its own
 * object and asks the game manager for the configured state. Being disabled releases the hold and
 * refills the time.
 */
#include "game/powerups/countdown_slider.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/frame/game_manager.h"

void CountdownSlider::Start() {
  savedTime = time;
  if (slider) slider->SetMaxValue(time);
}

void CountdownSlider::Update() {
  time -= engine::Time::DeltaTime();
  if (slider) slider->SetValue(time);
  // A time of exactly 0 waits for another frame. A held timer keeps falling, so once released
  // below zero it fires at the next update.
  if (time < 0.0f && !m_ForceStopTimer) {
    sceneObject().SetActive(false);
    if (GameManager* manager = GameManager::Instance())
      manager->SwitchState(gameState);
    else
      engine::Log::Error("No game manager to switch to " + std::string(ToString(gameState)), this);
  }
}

void CountdownSlider::OnDisable() {
  m_ForceStopTimer = false;
  // Hidden before its first frame, the bar has kept no full time yet: its own time is the full one.
  if (started()) time = savedTime;
}

void CountdownSlider::Reflect(engine::TypeBuilder<CountdownSlider>& t) {
  t.Field("time", &CountdownSlider::time)
      .Field("slider", &CountdownSlider::slider)
      .Field("gameState", &CountdownSlider::gameState)
      .Op("SetForceStopTimer", &CountdownSlider::SetForceStopTimer);
}

NIMBORA_REGISTER_COMPONENT(CountdownSlider, "CountdownSlider", engine::Component)
