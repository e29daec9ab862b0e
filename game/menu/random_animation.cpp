/*
 * Writes a random variant number into the animator on each state entry; a count below 1 logs an
 * error and leaves the parameter unchanged.
 */
#include "game/menu/random_animation.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

void RandomAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
  if (count < 1) {
    engine::Log::Error("RandomAnimation needs a count of at least 1 to pick \"" + parameter + "\" from",
                       &animator);
    return;
  }
  animator.SetInteger(parameter, engine::Random::Range(0, count));
}

