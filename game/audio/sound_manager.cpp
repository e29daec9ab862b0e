#include "game/audio/sound_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/player_data_dive.h"

void SoundManager::Awake() {
  PersistentSingleton<SoundManager>::Awake();
  if (Instance() != this) return;
  engine::Application::SetSleepTimeout(-1);
  engine::Application::SetTargetFrameRate(60);
  engine::AudioListener::SetPause(false);
}

void SoundManager::Start() {
  // A duplicate lives on until the end of its first frame: it must not touch the music.
  if (Instance() != this) return;
  PlayerDataDive::Create();
  ApplySavedVolumes();
  for (size_t i = 0; i < stems.size(); ++i) {
    if (!stems[i].source)
      engine::Log::Error("Music stem " + std::to_string(i) + " has no audio source", this);
  }
  StartRoutine("RestartAllStems", RestartAllStems());
}

void SoundManager::ApplySavedVolumes() {
  if (!mixer) {
    engine::Log::Error("The sound manager has no mixer: the saved volumes are not applied", this);
    return;
  }
  const PlayerDataDive& data = *PlayerDataDive::Instance();
  const std::pair<const char*, float> volumes[] = {{k_MasterVolumeName, data.masterVolume()},
                                                   {k_MusicVolumeName, data.musicVolume()},
                                                   {k_MasterSFXVolumeName, data.masterSFXVolume()}};
  for (const auto& [parameter, decibels] : volumes) {
    if (!mixer->SetFloat(parameter, decibels))
      engine::Log::Error(
          std::string("Could not set the mixer parameter ") + parameter + " to " + std::to_string(decibels),
          this);
  }
}

void SoundManager::SetStem(int index, std::shared_ptr<engine::AudioClip> clip) {
  if (!IsStem(index)) {
    engine::Log::Error("Trying to set an undefined stem", this);
    return;
  }
  stems[static_cast<size_t>(index)].clip = std::move(clip);
}

std::shared_ptr<engine::AudioClip> SoundManager::GetStem(int index) const {
  return IsStem(index) ? stems[static_cast<size_t>(index)].clip : nullptr;
}

engine::Routine SoundManager::RestartAllStems() {
  // The routine may run on another component and outlive this one.
  const engine::Ref<SoundManager> self = this;
  for (Stem& stem : stems) {
    if (!stem.source) continue;
    stem.source->clip = stem.clip;
    stem.source->volume = 0.0f;
    stem.source->Play();
  }
  const uint64_t restart = ++m_LastRestart;
  m_PendingRestart = restart;
  m_SettleAt = engine::Time::TimeSinceStart() + k_RestartSettleSeconds;
  co_await engine::WaitSeconds{k_RestartSettleSeconds};
  if (self && self->m_PendingRestart == restart) self->SettleRestart();
}

void SoundManager::SettleRestart() {
  m_PendingRestart = 0;
  for (Stem& stem : stems) {
    if (stem.source) stem.source->volume = stem.startingSpeedRatio <= 0.0f ? maxVolume : 0.0f;
  }
}

void SoundManager::UpdateVolumes(float currentSpeedRatio) {
  const float step = k_FadeSpeed * engine::Time::DeltaTime();
  for (Stem& stem : stems) {
    if (!stem.source) continue;
    const float target = currentSpeedRatio >= stem.startingSpeedRatio ? maxVolume : 0.0f;
    float& volume = stem.source->volume;
    volume = volume < target ? std::min(target, volume + step) : std::max(target, volume - step);
  }
}

void SoundManager::LateUpdate() {
  // Frame times are floats: allow the same hair as the routines' own waits.
  if (m_PendingRestart != 0 && engine::Time::TimeSinceStart() + 1e-6 >= m_SettleAt) SettleRestart();
  const engine::AudioSource* own = musicSource();
  if (!own) return;
  for (Stem& stem : stems) {
    if (stem.source) stem.source->pitch = own->pitch;
  }
}

NIMBORA_REGISTER_COMPONENT(SoundManager, "SoundManager", engine::Component)
