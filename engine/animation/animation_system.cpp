#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace engine {

void AnimationSystem::Reserve(size_t animators, size_t animations) {
  m_animators.reserve(animators);
  m_stepAnimators.reserve(animators);
  m_animations.reserve(animations);
  m_stepAnimations.reserve(animations);
}

void AnimationSystem::Register(Animator& animator) {
  m_animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  std::erase(m_animators, &animator);
  // Nulled, not erased, so the running loop's index neither skips an entry nor meets a dead
  // pointer.
  std::replace(m_stepAnimators.begin(), m_stepAnimators.end(), &animator, static_cast<Animator*>(nullptr));
}

void AnimationSystem::Register(Animation& animation) {
  m_animations.push_back(&animation);
}

void AnimationSystem::Unregister(Animation& animation) {
  std::erase(m_animations, &animation);
  std::replace(m_stepAnimations.begin(), m_stepAnimations.end(), &animation,
               static_cast<Animation*>(nullptr));
}

void AnimationSystem::AfterUpdate(float dt) {
  const float real = Time::UnscaledDeltaTime();
  m_stepAnimators.assign(m_animators.begin(), m_animators.end());
  for (size_t i = 0; i < m_stepAnimators.size(); ++i)
    if (Animator* a = m_stepAnimators[i]) a->Advance(a->unscaledTime ? real : dt);
  m_stepAnimators.clear();
  // Copied only after the animators have run, so an animation they switched on is stepped in this
  // same pass.
  m_stepAnimations.assign(m_animations.begin(), m_animations.end());
  for (size_t i = 0; i < m_stepAnimations.size(); ++i)
    if (Animation* a = m_stepAnimations[i]) a->Advance(a->unscaledTime ? real : dt);
  m_stepAnimations.clear();
}

}  // namespace engine
