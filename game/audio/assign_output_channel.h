#pragma once
// Routes the audio source of its object into a named group of the sound manager's mixer.

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class AssignOutputChannel : public engine::Component {
  NIMBORA_COMPONENT(AssignOutputChannel)
 public:
  std::string mixerGroup;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<AssignOutputChannel>& t) {
    t.Field("mixerGroup", &AssignOutputChannel::mixerGroup);
  }
};
