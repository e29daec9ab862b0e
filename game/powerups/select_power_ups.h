#pragma once
// The power-up selector's closing hook: once the selector has closed after a choice, the run's
// countdown starts.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"

class LevelManagerDive;

class SelectPowerUps : public engine::Component {
  NIMBORA_COMPONENT(SelectPowerUps)
 public:
  engine::Ref<LevelManagerDive> levelManager;  // empty: the run manager of the scene

  void StartLevel();

  static void Reflect(engine::TypeBuilder<SelectPowerUps>& t);
};
