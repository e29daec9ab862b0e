#pragma once
// Background: scrolls a backdrop endlessly, up or to the left, by the game time since the start
// (not by the run's speed), jumping back to where it began after every tile's length.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"

class Background : public engine::Component {
  NIMBORA_COMPONENT(Background)
 public:
  float scrollSpeed = 0.0f;  // world units per second
  float tileSizeZ = 0.0f;    // the length after which the scroll repeats; above 0
  engine::Vec3 startPosition{0.0f};
  bool up = false;  // otherwise to the left

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<Background>& t);
};
