#pragma once
// An attractor that pulls a 3D body towards itself with a force growing with the distance, and
// turns the body so that it stands on the attractor (its up axis pointing away from it).

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class PlayerFAttraction : public engine::Component {
  NIMBORA_COMPONENT(PlayerFAttraction)
 public:
  float magnet = -10.0f;  // force per unit of distance; negative pulls in

  void Attract(engine::Transform& character);

  static void Reflect(engine::TypeBuilder<PlayerFAttraction>& t);
};
