#pragma once
// StartButton: a button handler that marks the player's first start and opens the scene "main".

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class StartButton : public engine::Component {
  NIMBORA_COMPONENT(StartButton)
 public:
  static inline const std::string k_SceneName = "main";

  void StartGame();

  static void Reflect(engine::TypeBuilder<StartButton>& t) { t.Op("StartGame", &StartButton::StartGame); }
};
