#pragma once
// The animation system: after Update each frame it steps every enabled animator and legacy
// animation on an active object, on scaled time (or real time when they ask for it).

#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem final : public EngineSystem {
 public:
  void AfterUpdate(float dt) override;

  // Room for this many animators and animations enabled at once (a loader counts what its
  // content holds), so that enabling and stepping them allocate nothing.
  void Reserve(size_t animators, size_t animations);

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  void Register(Animation& animation);
  void Unregister(Animation& animation);

 private:
  std::vector<Animator*> m_animators;
  std::vector<Animation*> m_animations;
  // What this step walks: entries switched off meanwhile are nulled, those switched on wait.
  std::vector<Animator*> m_stepAnimators;
  std::vector<Animation*> m_stepAnimations;
};

}  // namespace engine
