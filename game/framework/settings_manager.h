/*
 * Holds the layout numbers that Settings reads through Instance when a run is laid out. Awake
 * fills them once, and the setters can replace single values afterwards. The def constants serve
 * both as the layout for wider screens and as the loadout's fixed places.
 */
#pragma once
// SettingsManager: measures the screen's aspect ratio once, on creation, and chooses the run's
// layout from it: camera height and view size, and the heights of the character and its slot.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"

namespace RuraDARizoravor::System {

class SettingsManager : public engine::Component {
  NIMBORA_COMPONENT(SettingsManager)
 public:
  static constexpr float defCameraYPosition = 27.0f;
  static constexpr float defCameraOrtoSize = 24.8f;
  static constexpr float defCharacterSlotPosY = 37.0f;
  static constexpr float defCharacterControllerPosY = 36.0f;
  static constexpr float defUISafeOffset = 0.0f;
  static constexpr float aspectRatio9_16 = 0.5625f;
  // Width over height; a ratio at or below this selects the tall layout, so the bound itself
  // belongs to it.
  static constexpr float aspectRatio9_18 = 0.5f;

  // Null until a manager has woken and again after it is destroyed, so callers must check it.
  static SettingsManager* Instance() { return s_Instance.get(); }

  float ScreenAspectRatio() const { return screenAspectRatio; }
  // Stores the number only; the layout is not chosen again.
  void SetScreenAspectRatio(float value) { screenAspectRatio = value; }
  float CameraYPosition() const { return cameraYPosition; }
  void SetCameraYPosition(float value) { cameraYPosition = value; }
  float CameraOrtoSize() const { return cameraOrtoSize; }
  void SetCameraOrtoSize(float value) { cameraOrtoSize = value; }
  float CharacterSlotPosY() const { return characterSlotPosY; }
  void SetCharacterSlotPosY(float value) { characterSlotPosY = value; }
  float CharacterControllerPosY() const { return characterControllerPosY; }
  void SetCharacterControllerPosY(float value) { characterControllerPosY = value; }
  float UiSafeOffset() const { return uiSafeOffset; }
  void SetUiSafeOffset(float value) { uiSafeOffset = value; }
  engine::Vec2 UiLootParticleTarget() const { return uiLootParticleTarget; }
  void SetUiLootParticleTarget(const engine::Vec2& value) { uiLootParticleTarget = value; }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Weak, so it does not keep the manager alive.
  static inline engine::Ref<SettingsManager> s_Instance;

  // Stays 0 until Awake measures the screen, while the layout fields below already start with the
  // default layout.
  float screenAspectRatio = 0.0f;
  float cameraYPosition = defCameraYPosition;
  float cameraOrtoSize = defCameraOrtoSize;
  float characterSlotPosY = defCharacterSlotPosY;
  float characterControllerPosY = defCharacterControllerPosY;
  float uiSafeOffset = defUISafeOffset;
  engine::Vec2 uiLootParticleTarget{8.0f, 50.0f};
  engine::Vec2 defUIiLootParticleTarget{8.0f, 50.0f};
};

}  // namespace RuraDARizoravor::System
