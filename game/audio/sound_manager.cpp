/*
 * Keeps the static instance on the last manager awakened, until that one is destroyed.
 */
#include "game/audio/sound_manager.h"

void SoundManager::Awake() {
  s_Instance = this;
}

void SoundManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

NIMBORA_REGISTER_COMPONENT(SoundManager, "SoundManager", engine::Component)
