#pragma once
// Checks the books of the running engine's 2D world after an operation that changes them.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_world2d.h"

namespace physics_test {

inline void ExpectValidWorld() {
  EXPECT_EQ(engine::Engine::Get().GetSystem<engine::PhysicsWorld2D>().Validate(), "");
}

}  // namespace physics_test
