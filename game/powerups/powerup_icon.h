#pragma once
// The in-run icon of an active power-up, with a time bar that drains as the power-up runs and
// fills again when a second activation restarts it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"
#include "game/powerups/consumable.h"

class PowerupIcon : public engine::Component {
  NIMBORA_COMPONENT(PowerupIcon)
 public:
  engine::Ref<Consumable> linkedConsumable;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> sliderImage;  // its fill amount is the time left
  engine::Vec3 origScale{1.0f};

  void Start() override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<PowerupIcon>& t);
};
