#include "game/services/player_settings_panel.h"

#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/services/player_settings.h"
#include "game/services/steering_words.h"

namespace {

// Raised in OnEnable and lowered in OnDisable, so the two must come in pairs.
int s_OpenPanels = 0;
// The frame in which a panel last closed on Escape; -1 until then.
int64_t s_BackKeyFrame = -1;

// The format must take exactly one double: "%.2f g" with 0.05 gives "0.05 g". Text beyond 31
// characters is cut off.
std::string Number(const char* format, float value) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

const char* SteeringName(SteeringDevice device) {
  switch (device) {
    case SteeringDevice::Keys:
      return "Keys";
    case SteeringDevice::Mouse:
      return "Mouse";
    case SteeringDevice::Gamepad:
      return "Gamepad";
    case SteeringDevice::Any:
      break;
  }
  return "Any";
}

// Gamepad leads back to Any, which closes the circle.
SteeringDevice Next(SteeringDevice device) {
  switch (device) {
    case SteeringDevice::Any:
      return SteeringDevice::Keys;
    case SteeringDevice::Keys:
      return SteeringDevice::Mouse;
    case SteeringDevice::Mouse:
      return SteeringDevice::Gamepad;
    case SteeringDevice::Gamepad:
      break;
  }
  return SteeringDevice::Any;
}

// Labels are optional: a null one is skipped.
void Show(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

std::string PlayerSettingsPanel::SwitchText(const char* name, bool on) {
  return std::string(name) + (on ? ": On" : ": Off");
}

bool PlayerSettingsPanel::HoldsBackKey() {
  // The second test covers the frame of closing: the count may already be zero when another window
  // asks, and without the frame number that window would take the same key press as its own.
  return s_OpenPanels > 0 || s_BackKeyFrame == engine::Time::FrameCount();
}

void PlayerSettingsPanel::OnEnable() {
  ++s_OpenPanels;
}

void PlayerSettingsPanel::OnDisable() {
  --s_OpenPanels;
}

void PlayerSettingsPanel::Update() {
  if (m_hintDevice != engine::Input::tiltDevice()) ShowCalibrationHint();
  // The window's own key (F11) switches fullscreen while the panel is open.
  const bool fullscreen = PlayerSettings::Current().fullscreen;
  if (fullscreenText && fullscreenText->text != SwitchText("Fullscreen", fullscreen)) ShowValues();
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  s_BackKeyFrame = engine::Time::FrameCount();
  Close();
}

void PlayerSettingsPanel::Open() {
  sceneObject().SetActive(true);
  const PlayerSettingsData& settings = PlayerSettings::Current();
  // Without notifying: opening changes nothing, so it must not write the file.
  if (deadZoneSlider) deadZoneSlider->SetValueWithoutNotify(settings.tilt.deadZone);
  if (responseCurveSlider) responseCurveSlider->SetValueWithoutNotify(settings.tilt.curve);
  if (keyRampSlider) keyRampSlider->SetValueWithoutNotify(settings.keyRampSeconds);
  ShowCalibrationHint();
  ShowValues();
}

void PlayerSettingsPanel::ShowCalibrationHint() {
  m_hintDevice = engine::Input::tiltDevice();
  Show(calibrationText.get(), CalibrationHint(*m_hintDevice));
}

void PlayerSettingsPanel::Close() {
  sceneObject().SetActive(false);
}

// Rewrites labels only and leaves the sliders alone, so a slider's own change does not set it
// again.
void PlayerSettingsPanel::ShowValues() {
  const PlayerSettingsData& s = PlayerSettings::Current();
  Show(deadZoneValue.get(), Number("%.2f g", s.tilt.deadZone));
  Show(responseCurveValue.get(), Number("%.2f", s.tilt.curve));
  Show(keyRampValue.get(), Number("%.2f s", s.keyRampSeconds));
  Show(steeringText.get(), std::string("Steering: ") + SteeringName(s.steering));
  Show(cameraShakeText.get(), SwitchText("Camera shake", s.cameraShake));
  Show(reducedFlashingText.get(), SwitchText("Reduced flashing", s.reducedFlashing));
  Show(highContrastHazardsText.get(), SwitchText("High-contrast hazards", s.highContrastHazards));
  Show(fullscreenText.get(), SwitchText("Fullscreen", s.fullscreen));
}

// The last step of each change. The result of Save is not used: a failed write is logged there,
// and the change still holds for this session.
void PlayerSettingsPanel::Saved() {
  ShowValues();
  PlayerSettings::Save();
}

void PlayerSettingsPanel::Calibrate() {
  if (!PlayerSettings::Calibrate()) {
    ShowCalibrationHint();
    return;
  }
  m_hintDevice = engine::Input::tiltDevice();
  Show(calibrationText.get(), k_CalibratedText);
  Saved();
}

void PlayerSettingsPanel::ResetCalibration() {
  PlayerSettings::Current().tilt.rest = engine::TiltShaping{}.rest;
  PlayerSettings::ApplyTilt();
  ShowCalibrationHint();
  Saved();
}

void PlayerSettingsPanel::DeadZoneChange(float value) {
  PlayerSettings::Current().tilt.deadZone = value;
  PlayerSettings::ApplyTilt();
  Saved();
}

void PlayerSettingsPanel::ResponseCurveChange(float value) {
  PlayerSettings::Current().tilt.curve = value;
  PlayerSettings::ApplyTilt();
  Saved();
}

// The key ramp is not part of the tilt shaping, so ApplyTilt is not needed.
void PlayerSettingsPanel::KeyRampChange(float value) {
  PlayerSettings::Current().keyRampSeconds = value;
  Saved();
}

void PlayerSettingsPanel::NextSteeringDevice() {
  PlayerSettingsData& settings = PlayerSettings::Current();
  settings.steering = Next(settings.steering);
  Saved();
}

void PlayerSettingsPanel::SetCameraShake(bool on) {
  PlayerSettings::Current().cameraShake = on;
  Saved();
}

void PlayerSettingsPanel::SetReducedFlashing(bool on) {
  PlayerSettings::Current().reducedFlashing = on;
  Saved();
}

void PlayerSettingsPanel::SetHighContrastHazards(bool on) {
  PlayerSettings::Current().highContrastHazards = on;
  Saved();
}

// Turning fullscreen off while HoldFullscreenForSession is in force also ends the hold, through
// the save.
void PlayerSettingsPanel::SetFullscreen(bool on) {
  PlayerSettings::Current().fullscreen = on;
  Saved();
}

// The toggles read the state from the settings, not from the label, and go through the setters so
// that they save too.
void PlayerSettingsPanel::ToggleCameraShake() {
  SetCameraShake(!PlayerSettings::Current().cameraShake);
}

void PlayerSettingsPanel::ToggleReducedFlashing() {
  SetReducedFlashing(!PlayerSettings::Current().reducedFlashing);
}

void PlayerSettingsPanel::ToggleHighContrastHazards() {
  SetHighContrastHazards(!PlayerSettings::Current().highContrastHazards);
}

void PlayerSettingsPanel::ToggleFullscreen() {
  SetFullscreen(!PlayerSettings::Current().fullscreen);
}

// Fields and operations are registered under these strings, so a renamed one no longer matches
// references to the old name.
void PlayerSettingsPanel::Reflect(engine::TypeBuilder<PlayerSettingsPanel>& t) {
  t.Field("deadZoneSlider", &PlayerSettingsPanel::deadZoneSlider)
      .Field("responseCurveSlider", &PlayerSettingsPanel::responseCurveSlider)
      .Field("keyRampSlider", &PlayerSettingsPanel::keyRampSlider)
      .Field("calibrationText", &PlayerSettingsPanel::calibrationText)
      .Field("deadZoneValue", &PlayerSettingsPanel::deadZoneValue)
      .Field("responseCurveValue", &PlayerSettingsPanel::responseCurveValue)
      .Field("keyRampValue", &PlayerSettingsPanel::keyRampValue)
      .Field("steeringText", &PlayerSettingsPanel::steeringText)
      .Field("cameraShakeText", &PlayerSettingsPanel::cameraShakeText)
      .Field("reducedFlashingText", &PlayerSettingsPanel::reducedFlashingText)
      .Field("highContrastHazardsText", &PlayerSettingsPanel::highContrastHazardsText)
      .Field("fullscreenText", &PlayerSettingsPanel::fullscreenText)
      .Op("Open", &PlayerSettingsPanel::Open)
      .Op("Close", &PlayerSettingsPanel::Close)
      .Op("Calibrate", &PlayerSettingsPanel::Calibrate)
      .Op("ResetCalibration", &PlayerSettingsPanel::ResetCalibration)
      .Op("DeadZoneChange", &PlayerSettingsPanel::DeadZoneChange)
      .Op("ResponseCurveChange", &PlayerSettingsPanel::ResponseCurveChange)
      .Op("KeyRampChange", &PlayerSettingsPanel::KeyRampChange)
      .Op("NextSteeringDevice", &PlayerSettingsPanel::NextSteeringDevice)
      .Op("SetCameraShake", &PlayerSettingsPanel::SetCameraShake)
      .Op("SetReducedFlashing", &PlayerSettingsPanel::SetReducedFlashing)
      .Op("SetHighContrastHazards", &PlayerSettingsPanel::SetHighContrastHazards)
      .Op("SetFullscreen", &PlayerSettingsPanel::SetFullscreen)
      .Op("ToggleCameraShake", &PlayerSettingsPanel::ToggleCameraShake)
      .Op("ToggleReducedFlashing", &PlayerSettingsPanel::ToggleReducedFlashing)
      .Op("ToggleHighContrastHazards", &PlayerSettingsPanel::ToggleHighContrastHazards)
      .Op("ToggleFullscreen", &PlayerSettingsPanel::ToggleFullscreen);
}

NIMBORA_REGISTER_COMPONENT(PlayerSettingsPanel, "PlayerSettingsPanel", engine::Component)
