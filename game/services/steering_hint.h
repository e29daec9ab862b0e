#pragma once
// SteeringHint: keeps a label telling how to steer in the words of the device the player steers
// with, following a change of device at once (a desktop player who picks up the mouse).

#include <optional>

#include "engine/core/component.h"
#include "engine/input/input_source.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

class SteeringHint : public engine::Component {
  NIMBORA_COMPONENT(SteeringHint)
 public:
  engine::Ref<engine::Text> label;  // empty: the Text on this object

  void OnEnable() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<SteeringHint>& t) { t.Field("label", &SteeringHint::label); }

 private:
  void Show();
  std::optional<engine::TiltDevice> m_shown;
};
