#include "game/character/time_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void TimeManager::Awake() {
  instance = this;
}

void TimeManager::OnDestroy() {
  if (instance == this) instance.reset();
}

void TimeManager::SlowMo(float newDuration, float newTimeScale) {
  Begin(newDuration, newTimeScale, &TimeManager::ForceStopSlowMo);
}

void TimeManager::SlowMo(float newDuration, float newTimeScale, float soundPitch) {
  Begin(newDuration, newTimeScale, &TimeManager::ForceStopSlowMoWithSound);
  SetMusicPitch(soundPitch);
}

void TimeManager::Begin(float newDuration, float newTimeScale, StopSlowMo stop) {
  if (!isSlowMo && spetialSlowMoSound)
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>())
      source->PlayOneShot(spetialSlowMoSound);
  duration = newDuration;
  timeScale = newTimeScale;
  isSlowMo = true;
  delStopSlowMo.push_back(stop);
}

void TimeManager::ForceStopSlowMo() {
  isSlowMo = false;
  timer = 0.0f;
  engine::Time::SetTimeScale(1.0f);
  Remove(&TimeManager::ForceStopSlowMo);
}

void TimeManager::ForceStopSlowMoWithSound() {
  isSlowMo = false;
  timer = 0.0f;
  engine::Time::SetTimeScale(1.0f);
  SetMusicPitch(1.0f);
  Remove(&TimeManager::ForceStopSlowMoWithSound);
}

void TimeManager::Update() {
  if (!isSlowMo) return;
  // A paused game (time scale 0, set by the pause menu) stays paused: the slow motion holds and
  // goes on once the game is resumed.
  if (engine::Time::TimeScale() == 0.0f && timeScale != 0.0f) return;
  engine::Time::SetTimeScale(timeScale);
  timer += engine::Time::DeltaTime();
  if (timer >= duration) End();
}

void TimeManager::OnDisable() {
  // A slow motion must not outlive its manager: nothing else would ever put the time scale back.
  if (isSlowMo) End();
}

void TimeManager::End() {
  engine::Time::SetTimeScale(1.0f);
  SetMusicPitch(1.0f);
  timer = 0.0f;
  isSlowMo = false;
  delStopSlowMo.clear();
}

void TimeManager::Remove(StopSlowMo stop) {
  // Like removing a handler from a multicast list: its last registration goes.
  auto it = std::find(delStopSlowMo.rbegin(), delStopSlowMo.rend(), stop);
  if (it != delStopSlowMo.rend()) delStopSlowMo.erase(std::next(it).base());
}

engine::AudioSource* TimeManager::Music() {
  engine::SceneObject* soundManager = engine::SceneObject::Find(k_SoundManagerObject);
  return soundManager ? soundManager->GetComponent<engine::AudioSource>() : nullptr;
}

void TimeManager::SetMusicPitch(float pitch) {
  if (engine::AudioSource* music = Music()) music->pitch = pitch;
}

void TimeManager::Reflect(engine::TypeBuilder<TimeManager>& t) {
  t.Field("spetialSlowMoSound", &TimeManager::spetialSlowMoSound)
      .Op("ForceStopSlowMo", &TimeManager::ForceStopSlowMo)
      .Op("ForceStopSlowMoWithSound", &TimeManager::ForceStopSlowMoWithSound);
}

NIMBORA_REGISTER_COMPONENT(TimeManager, "TimeManager", engine::Component)
