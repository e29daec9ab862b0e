#pragma once
// Settings: puts the main camera, the character controller and the character slot where the
// settings manager's layout wants them for a run, or at the fixed places of the loadout.

#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "game/character/character_controller_dive.h"

namespace RuraDARizoravor::System {

class Settings : public engine::Component {
  NIMBORA_COMPONENT(Settings)
 public:
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<CharacterControllerDive> characterController;
  engine::Ref<engine::SceneObject> characterSlot;
  // The interface rectangles of the safe zone; kept for the layout, not read.
  std::vector<engine::Ref<engine::SceneObject>> uiForSafeZone;

  // The run's layout, from the settings manager.
  void ApplyGameSettings();
  // The loadout's layout, the same on every screen.
  void ApplyLoadoutSettings();

  static void Reflect(engine::TypeBuilder<Settings>& t);

 private:
  void Apply(float cameraOrtoSize, float cameraYPosition, float characterControllerPosY,
             float characterSlotPosY);
};

}  // namespace RuraDARizoravor::System
