#pragma once
// SetParticleSortingLayer: draws the particle effect on its object in a named sorting layer, so
// menu effects can sit in front of or behind the interface.

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class SetParticleSortingLayer : public engine::Component {
  NIMBORA_COMPONENT(SetParticleSortingLayer)
 public:
  std::string sortingLayerName;

  void Start() override;

  static void Reflect(engine::TypeBuilder<SetParticleSortingLayer>& t);
};
