#pragma once
// A component that any code may start routines on, for work that belongs to no scene object:
// it lives on its own object, kept across scene loads, made on first use in each engine.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class RoutineHost : public Component {
  NIMBORA_COMPONENT(RoutineHost)
 public:
  static constexpr const char* kObjectName = "RoutineHost";
  // The host of the current engine; made again if its object was destroyed.
  static RoutineHost& Instance();
};

}  // namespace engine
