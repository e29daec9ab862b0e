#pragma once
// PlayerSettingsPanel: the controls of the player settings beside the settings popup's sliders:
// tilt calibration, dead zone and response curve, the accessibility switches and fullscreen.
// Every change acts at once; the settings popup's confirm button saves them with the progress.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class PlayerSettingsPanel : public engine::Component {
  NIMBORA_COMPONENT(PlayerSettingsPanel)
 public:
  engine::Ref<engine::Slider> deadZoneSlider;       // the dead zone in g
  engine::Ref<engine::Slider> responseCurveSlider;  // the curve's exponent
  engine::Ref<engine::Text> calibrationText;        // says what calibrating asks of the player

  static constexpr const char* k_CalibrationHint = "hold the device as you play";

  // Puts the controls in line with the settings.
  void Open();
  // The device's attitude now becomes level.
  void Calibrate();
  void ResetCalibration();
  void DeadZoneChange(float value);
  void ResponseCurveChange(float value);
  void SetCameraShake(bool on);
  void SetReducedFlashing(bool on);
  void SetHighContrastHazards(bool on);
  void SetFullscreen(bool on);

  static void Reflect(engine::TypeBuilder<PlayerSettingsPanel>& t);
};
