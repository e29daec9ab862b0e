/*
 * Registers the first manager to wake and picks one of two fixed layouts from screen width divided
 * by height; a duplicate destroys its object before choosing one.
 */
#include "game/framework/settings_manager.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"

namespace RuraDARizoravor::System {

void SettingsManager::Awake() {
  if (Instance()) {
    engine::Destroy(&sceneObject());
    return;
  }
  s_Instance = this;
  // The casts avoid integer division, which would give 0 for any portrait screen.
  screenAspectRatio = static_cast<float>(engine::Application::ScreenWidth()) /
                      static_cast<float>(engine::Application::ScreenHeight());
  // 1080 by 2160 gives exactly 0.5 and takes the tall layout; 1080 by 1920 gives 0.5625 and takes
  // the defaults.
  if (screenAspectRatio <= aspectRatio9_18) {
    uiSafeOffset = 50.0f;
    cameraYPosition = 34.0f;
    cameraOrtoSize = 29.0f;
    characterSlotPosY = 45.0f;
    characterControllerPosY = 44.0f;
    uiLootParticleTarget = engine::Vec2(8.0f, 60.5f);
  } else {
    cameraYPosition = defCameraYPosition;
    cameraOrtoSize = defCameraOrtoSize;
    characterSlotPosY = defCharacterSlotPosY;
    characterControllerPosY = defCharacterControllerPosY;
    uiSafeOffset = defUISafeOffset;
    uiLootParticleTarget = defUIiLootParticleTarget;
  }
}

void SettingsManager::OnDestroy() {
  // A duplicate being destroyed must not clear the registered manager.
  if (s_Instance == this) s_Instance.reset();
}

}  // namespace RuraDARizoravor::System

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::System::SettingsManager, "RuraDARizoravor.System.SettingsManager",
                           engine::Component)
