/*
 * Places the camera, the character controller and the character slot from four numbers. The two
 * public methods differ only in where those come from, and both hand them to Apply. A run needs a
 * live SettingsManager and otherwise logs an error and moves nothing; the loadout reads constants
 * and works without one.
 */
#include "game/framework/settings.h"

#include "engine/core/log.h"
#include "game/framework/settings_manager.h"

namespace RuraDARizoravor::System {

void Settings::ApplyGameSettings() {
  const SettingsManager* layout = SettingsManager::Instance();
  if (!layout) {
    engine::Log::Error("There is no settings manager to take the run's layout from", this);
    return;
  }
  Apply(layout->CameraOrtoSize(), layout->CameraYPosition(), layout->CharacterControllerPosY(),
        layout->CharacterSlotPosY());
}

void Settings::ApplyLoadoutSettings() {
  // These are the class constants, so neither the screen's shape nor the manager's setters affect
  // them.
  Apply(SettingsManager::defCameraOrtoSize, SettingsManager::defCameraYPosition,
        SettingsManager::defCharacterControllerPosY, SettingsManager::defCharacterSlotPosY);
}

void Settings::Apply(float cameraOrtoSize, float cameraYPosition, float characterControllerPosY,
                     float characterSlotPosY) {
  // Each target is optional: an unset or destroyed reference is skipped and the others are still
  // placed.
  if (engine::Camera* camera = mainCamera.get()) {
    camera->orthographicSize = cameraOrtoSize;
    engine::Transform& t = camera->transform();
    // Only the camera keeps its local z; x becomes 0, and the other two objects get 0 for both.
    t.SetLocalPosition(engine::Vec3(0.0f, cameraYPosition, t.localPosition().z));
  }
  if (CharacterControllerDive* controller = characterController.get())
    controller->transform().SetLocalPosition(engine::Vec3(0.0f, characterControllerPosY, 0.0f));
  if (engine::SceneObject* slot = characterSlot.get())
    slot->transform().SetLocalPosition(engine::Vec3(0.0f, characterSlotPosY, 0.0f));
}

void Settings::Reflect(engine::TypeBuilder<Settings>& t) {
  t.Field("mainCamera", &Settings::mainCamera)
      .Field("characterController", &Settings::characterController)
      .Field("characterSlot", &Settings::characterSlot)
      .Field("uiForSafeZone", &Settings::uiForSafeZone);
}

}  // namespace RuraDARizoravor::System

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::System::Settings, "RuraDARizoravor.System.Settings",
                           engine::Component)
