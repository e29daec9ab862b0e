#pragma once
// RestartRunning: a state behaviour that content may put on a character's animation state. In
// the lane-running game it came from, leaving the state while not dead set that game's track
// moving again; the dive has no track manager, so here leaving the state changes nothing.

#include "engine/animation/animator.h"
#include "engine/animation/state_machine_behaviour.h"

class RestartRunning : public engine::StateMachineBehaviour {
 public:
  // The animator's bool parameter that tells a death from a stumble.
  static inline const int s_DeadHash = engine::Animator::StringToHash("Dead");
};
