#pragma once
// Moves its object straight up through the world at a constant 10 units a second.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"

class Orbo_Gravity;

class Mover : public engine::Component {
  NIMBORA_COMPONENT(Mover)
 public:
  static constexpr float kSpeed = 10.0f;  // world units a second

  engine::Ref<Orbo_Gravity> speed;  // authored with the scene; the motion does not read it

  void Update() override;

  static void Reflect(engine::TypeBuilder<Mover>& t);
};
