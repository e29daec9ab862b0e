#pragma once
// The registry pool of the in-run power-up icons, shared by the two run states: the in-run state
// makes and uses it, and both states destroy its spare copies when the player leaves the run.

#include "game/frame/pooler.h"

namespace PowerupIconPool {

inline constexpr const char* k_Name = "powerupsIcon";

// The pool, or null when the registry or the pool does not exist.
Pooler* Find();
// Destroys the spare icons; icons that are out stay with their owner.
void DestroySpares();

}  // namespace PowerupIconPool
