#pragma once
// PlayerSettingsPanel: the controls popup beside the settings popup: tilt calibration, dead zone
// and response curve, the desktop's steering device and key ramp, the accessibility switches and
// fullscreen. Every change acts at once and is saved to the settings file. The calibration hint
// follows the device the player steers with.

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/input/input_source.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class PlayerSettingsPanel : public engine::Component {
  NIMBORA_COMPONENT(PlayerSettingsPanel)
 public:
  engine::Ref<engine::Slider> deadZoneSlider;       // the dead zone in g
  engine::Ref<engine::Slider> responseCurveSlider;  // the curve's exponent
  engine::Ref<engine::Slider> keyRampSlider;        // seconds the keys take to reach full tilt
  engine::Ref<engine::Text> calibrationText;        // says what calibrating asks of the player
  engine::Ref<engine::Text> deadZoneValue, responseCurveValue, keyRampValue;
  engine::Ref<engine::Text> steeringText, cameraShakeText, reducedFlashingText, highContrastHazardsText,
      fullscreenText;

  static constexpr const char* k_CalibratedText = "this is level now";

  // Shows the popup with the controls in line with the settings.
  void Open();
  void Close();
  // The device's attitude now becomes level; with keys or a mouse, which have none, nothing
  // changes and the hint says there is nothing to calibrate.
  void Calibrate();
  void ResetCalibration();
  void DeadZoneChange(float value);
  void ResponseCurveChange(float value);
  void KeyRampChange(float value);
  // Any, keys, mouse, gamepad, then any again.
  void NextSteeringDevice();
  void SetCameraShake(bool on);
  void SetReducedFlashing(bool on);
  void SetHighContrastHazards(bool on);
  void SetFullscreen(bool on);
  // For buttons, which carry no state of their own.
  void ToggleCameraShake();
  void ToggleReducedFlashing();
  void ToggleHighContrastHazards();
  void ToggleFullscreen();

  // Whether the back key is a panel's in this frame: one is open (it closes on the key) or has
  // just closed on it. The windows beneath leave the key alone then.
  static bool HoldsBackKey();

  // "Camera shake: On".
  static std::string SwitchText(const char* name, bool on);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<PlayerSettingsPanel>& t);

 private:
  void ShowValues();
  void Saved();
  // What calibrating means with the device the player steers with.
  void ShowCalibrationHint();

  // The device whose words the calibration hint speaks in.
  std::optional<engine::TiltDevice> m_hintDevice;
};
