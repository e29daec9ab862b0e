#pragma once
// Holds its object to the attractor of the object tagged "ground" each physics step.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "game/obstacles/player_f_attraction.h"

class MagnetCharacter : public engine::Component {
  NIMBORA_COMPONENT(MagnetCharacter)
 public:
  static constexpr std::string_view kGroundTag = "ground";

  engine::Ref<PlayerFAttraction> ground;  // found on creation

  void Awake() override;
  void FixedUpdate() override;
};
