#pragma once
// Signs the player in to the online games service when the game starts, takes over the
// player's best values from the two boards when they beat the local ones, and reports the local
// best values to the boards.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class GoogleInitializer : public engine::Component {
  NIMBORA_COMPONENT(GoogleInitializer)
 public:
  static inline bool sAutoAuthenticate = true;

  void Start() override;
};
