#pragma once
// RandomAnimation: on entering its animation state, picks one of `count` variants at random by
// setting the animator's integer parameter, so idle loops do not repeat in lockstep.

#include <string>

#include "engine/animation/state_machine_behaviour.h"

class RandomAnimation : public engine::StateMachineBehaviour {
 public:
  std::string parameter;  // an integer parameter of the animator
  int count = 0;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  static void Reflect(engine::TypeBuilder<RandomAnimation>& t) {
    t.Field("parameter", &RandomAnimation::parameter).Field("count", &RandomAnimation::count);
  }
};
