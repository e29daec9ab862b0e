#include "game/services/player_settings_panel.h"

#include "game/services/player_settings.h"

void PlayerSettingsPanel::Open() {
  const PlayerSettingsData& settings = PlayerSettings::Current();
  const float deadZone = settings.tilt.deadZone, curve = settings.tilt.curve;
  if (deadZoneSlider) deadZoneSlider->SetValue(deadZone);
  if (responseCurveSlider) responseCurveSlider->SetValue(curve);
  if (calibrationText) calibrationText->text = k_CalibrationHint;
}

void PlayerSettingsPanel::Calibrate() {
  PlayerSettings::Calibrate();
}

void PlayerSettingsPanel::ResetCalibration() {
  PlayerSettings::Current().tilt.rest = engine::TiltShaping{}.rest;
  PlayerSettings::ApplyTilt();
}

void PlayerSettingsPanel::DeadZoneChange(float value) {
  PlayerSettings::Current().tilt.deadZone = value;
  PlayerSettings::ApplyTilt();
}

void PlayerSettingsPanel::ResponseCurveChange(float value) {
  PlayerSettings::Current().tilt.curve = value;
  PlayerSettings::ApplyTilt();
}

void PlayerSettingsPanel::SetCameraShake(bool on) {
  PlayerSettings::Current().cameraShake = on;
}

void PlayerSettingsPanel::SetReducedFlashing(bool on) {
  PlayerSettings::Current().reducedFlashing = on;
}

void PlayerSettingsPanel::SetHighContrastHazards(bool on) {
  PlayerSettings::Current().highContrastHazards = on;
}

void PlayerSettingsPanel::SetFullscreen(bool on) {
  PlayerSettings::Current().fullscreen = on;
}

void PlayerSettingsPanel::Reflect(engine::TypeBuilder<PlayerSettingsPanel>& t) {
  t.Field("deadZoneSlider", &PlayerSettingsPanel::deadZoneSlider)
      .Field("responseCurveSlider", &PlayerSettingsPanel::responseCurveSlider)
      .Field("calibrationText", &PlayerSettingsPanel::calibrationText)
      .Op("Open", &PlayerSettingsPanel::Open)
      .Op("Calibrate", &PlayerSettingsPanel::Calibrate)
      .Op("ResetCalibration", &PlayerSettingsPanel::ResetCalibration)
      .Op("DeadZoneChange", &PlayerSettingsPanel::DeadZoneChange)
      .Op("ResponseCurveChange", &PlayerSettingsPanel::ResponseCurveChange)
      .Op("SetCameraShake", &PlayerSettingsPanel::SetCameraShake)
      .Op("SetReducedFlashing", &PlayerSettingsPanel::SetReducedFlashing)
      .Op("SetHighContrastHazards", &PlayerSettingsPanel::SetHighContrastHazards)
      .Op("SetFullscreen", &PlayerSettingsPanel::SetFullscreen);
}

NIMBORA_REGISTER_COMPONENT(PlayerSettingsPanel, "PlayerSettingsPanel", engine::Component)
