/*
 * Saves the first start before opening the scene, because that replaces the open ones.
 */
#include "game/frame/start_button.h"

#include "game/frame/first_start.h"
#include "game/frame/scene_opening.h"

void StartButton::StartGame() {
  MarkFirstStart();
  OpenSceneNow(k_SceneName);
}

NIMBORA_REGISTER_COMPONENT(StartButton, "StartButton", engine::Component)
