#pragma once
// SteeringHint: keeps a label in the words of the device the player steers with, following a
// change of device at once (a desktop player who picks up the mouse): the run's hint telling how
// to steer, or the settings' name of the steering's sensitivity.

#include <optional>

#include "engine/core/component.h"
#include "engine/input/input_source.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

enum class SteeringWording { Hint, Sensitivity };

template <>
struct engine::EnumNames<SteeringWording> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<SteeringWording, const char*> kNames[] = {
      {SteeringWording::Hint, "Hint"}, {SteeringWording::Sensitivity, "Sensitivity"}};
};

class SteeringHint : public engine::Component {
  NIMBORA_COMPONENT(SteeringHint)
 public:
  engine::Ref<engine::Text> label;  // empty: the Text on this object
  SteeringWording wording = SteeringWording::Hint;

  void OnEnable() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<SteeringHint>& t) {
    t.Field("label", &SteeringHint::label).Field("wording", &SteeringHint::wording);
  }

 private:
  void Show();
  std::optional<engine::TiltDevice> m_shown;
};
