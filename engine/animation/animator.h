#pragma once
// Animator: plays an animator controller on its object. Parameters are set by name or by hash;
// after Update each frame the animation system advances the current state's clip (applying its
// curves and firing its events), calls the state's behaviours, and takes the first transition
// whose conditions hold (any-state transitions first). Transitions are immediate.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class Animator : public Component {
  NIMBORA_COMPONENT(Animator)
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;
  bool unscaledTime = false;  // runs on real time, through pauses and slow motion

  // The hash that parameters and states are also known by.
  static int StringToHash(std::string_view name);

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  bool HasParameter(int hash) const;
  // A trigger set and not yet used by a transition.
  bool IsTriggerSet(std::string_view name) const;

  // Jumps to a state at once (its behaviours are told), at a normalised time.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  bool IsInState(std::string_view stateName) const;
  // Back to the default state with default parameters at the next step.
  void Rebind();
  void SetController(std::shared_ptr<AnimatorController> c);

  // One step of `dt` seconds (the animation system calls it after Update).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

  // Room for its controller's parameter values and states, so that binding it the first time (a
  // pooled object enabled in the middle of a run) allocates nothing for them.
  void ReserveForController();

  static void Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime);
  }

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  Value* Param(int hash, AnimatorParameterType type, const char* action);
  const Value* Param(int hash, AnimatorParameterType type) const;
  void Bind();
  // Each returns false when the animator went away during a callback.
  bool Enter(int state, double time);
  bool Exit();
  bool CheckTransitions();
  bool Passes(const AnimatorTransition& t) const;

  std::shared_ptr<AnimatorController> m_bound;  // the controller the values below belong to
  std::vector<Value> m_values;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> m_behaviours;
  int m_state = -1;
  double m_time = 0.0;
  bool m_needsEntry = true;
};

}  // namespace engine
