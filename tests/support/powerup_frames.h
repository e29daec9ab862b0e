#pragma once
// A frame's work on the active power-ups, as the in-run state does it, for tests and benchmarks
// that run without the state: each one ticks, and the finished ones end and leave the list.

#include <cstddef>
#include <vector>

#include "game/character/character_controller_dive.h"
#include "game/powerups/consumable.h"

inline void TickActivePowerups(CharacterControllerDive& controller) {
  std::vector<engine::Ref<Consumable>>& active = controller.GetConsumables();
  for (size_t i = 0; i < active.size();) {
    Consumable* c = active[i].get();
    c->Tick(controller);
    if (c->active()) {
      ++i;
      continue;
    }
    c->Ended(controller);
    active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
