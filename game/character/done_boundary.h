#pragma once
// The horizontal corridor the character controller may move in: the smallest and largest world x.

#include "engine/reflect/type_registry.h"

struct Done_Boundary {
  float xMin = 0.0f;
  float xMax = 0.0f;

  static void Reflect(engine::TypeBuilder<Done_Boundary>& t) {
    t.Field("xMin", &Done_Boundary::xMin).Field("xMax", &Done_Boundary::xMax);
  }
};
