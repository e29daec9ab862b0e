#include "game/services/steering_hint.h"

#include "engine/input/input.h"
#include "game/services/steering_words.h"

void SteeringHint::OnEnable() {
  m_shown.reset();
  Show();
}

void SteeringHint::Update() {
  Show();
}

void SteeringHint::Show() {
  const engine::TiltDevice device = engine::Input::tiltDevice();
  if (m_shown == device) return;
  engine::Text* text = label ? label.get() : GetComponent<engine::Text>();
  if (!text) return;
  text->text = wording == SteeringWording::Sensitivity ? SensitivityName(device) : SteerHint(device);
  m_shown = device;
}

NIMBORA_REGISTER_COMPONENT(SteeringHint, "SteeringHint", engine::Component)
