#pragma once
// How many times a transform has changed parent (Transform::SetParent) since the program
// started: while it stands still, every chain of parents is as it was.

#include <cstdint>

namespace engine {

uint64_t TransformParentChanges();

}  // namespace engine
