#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/content/asset_file.h"
#include "engine/core/callback_guard.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

// Works on unsigned values so that the multiplication wraps by definition; the final cast may give
// a negative id. Upper and lower case hash differently.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return static_cast<int>(hash);
}

// Rebinding here means that an animator switched off and on again starts over in the default state
// with default parameters.
void Animator::OnEnable() {
  Rebind();
  Engine::Get().GetSystem<AnimationSystem>().Register(*this);
}

void Animator::OnDisable() {
  Engine::Get().GetSystem<AnimationSystem>().Unregister(*this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  controller = std::move(c);
  Rebind();
}

// Only marks the work. Clearing `m_bound` makes the next Bind rebuild everything even when the
// controller is still the same one.
void Animator::Rebind() {
  m_bound.reset();
  m_needsEntry = true;
  m_state = -1;
}

void Animator::ReserveForController() {
  if (!controller) return;
  m_values.reserve(controller->parameters.size());
  m_behaviours.reserve(controller->states.size());
}

// Cheap to call often, as it returns at once while the bound controller is current. Otherwise it
// rebuilds `m_values` parallel to the controller's parameters and `m_behaviours` parallel to its
// states; code elsewhere relies on these matching indices. Behaviours are created anew for this
// animator, so their fields aren't shared with others using the same controller.
void Animator::Bind() {
  if (m_bound == controller) return;
  m_bound = controller;
  m_values.clear();
  m_behaviours.clear();
  m_state = -1;
  m_needsEntry = true;
  if (!controller) return;
  for (const AnimatorParameter& p : controller->parameters)
    m_values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  m_behaviours.resize(controller->states.size());
  for (size_t s = 0; s < controller->states.size(); ++s) {
    for (const BehaviourEntry& entry : controller->states[s].behaviours) {
      auto behaviour = entry.type->create();
      AssetFileContext ctx(controller->name);
      entry.type->load(*behaviour, entry.fields, ctx);
      m_behaviours[s].push_back(std::move(behaviour));
    }
  }
}

// Binds first, so a parameter can be set before the first step and keeps its value when Advance
// runs. A wrong type counts as missing: it warns and returns null. The pointer holds only until
// the next rebuild of `m_values`.
Animator::Value* Animator::Param(int hash, AnimatorParameterType type, const char* action) {
  Bind();
  const int index = controller ? controller->FindParameter(hash) : -1;
  if (index < 0 || controller->parameters[static_cast<size_t>(index)].type != type) {
    Log::Warning(std::string(action) + ": the animator has no such parameter of that kind", this);
    return nullptr;
  }
  return &m_values[static_cast<size_t>(index)];
}

// Being const, it can't bind, so it answers null without a warning when the values don't belong to
// the current controller yet.
const Animator::Value* Animator::Param(int hash, AnimatorParameterType type) const {
  if (!controller || m_bound != controller) return nullptr;
  const int index = controller->FindParameter(hash);
  if (index < 0 || controller->parameters[static_cast<size_t>(index)].type != type) return nullptr;
  return &m_values[static_cast<size_t>(index)];
}

void Animator::SetTrigger(int hash) {
  if (Value* v = Param(hash, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int hash) {
  if (Value* v = Param(hash, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(int hash, bool value) {
  if (Value* v = Param(hash, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetInteger(int hash, int value) {
  if (Value* v = Param(hash, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetFloat(int hash, float value) {
  if (Value* v = Param(hash, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}

// Reads before the first step see the controller's defaults.
bool Animator::GetBool(int hash) const {
  if (const Value* v = Param(hash, AnimatorParameterType::Bool)) return v->b;
  const int i = controller ? controller->FindParameter(hash) : -1;
  return i >= 0 && controller->parameters[static_cast<size_t>(i)].defaultBool;
}
int Animator::GetInteger(int hash) const {
  if (const Value* v = Param(hash, AnimatorParameterType::Int)) return v->i;
  const int i = controller ? controller->FindParameter(hash) : -1;
  return i >= 0 ? controller->parameters[static_cast<size_t>(i)].defaultInt : 0;
}
float Animator::GetFloat(int hash) const {
  if (const Value* v = Param(hash, AnimatorParameterType::Float)) return v->f;
  const int i = controller ? controller->FindParameter(hash) : -1;
  return i >= 0 ? controller->parameters[static_cast<size_t>(i)].defaultFloat : 0.0f;
}
bool Animator::HasParameter(int hash) const {
  return controller && controller->FindParameter(hash) >= 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  // Triggers have no fallback to defaults here: before binding the answer is false.
  const Value* v = Param(StringToHash(name), AnimatorParameterType::Trigger);
  return v && v->b;
}

// Before a state is entered this describes the default state, leaving speed and normalized time at
// their initial values. `name` points into the controller, so it must not outlive it.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (!controller || m_bound != controller || m_state < 0) {
    if (controller && !controller->states.empty()) {
      const AnimatorState& s = controller->states[static_cast<size_t>(controller->defaultState)];
      info.name = &s.name;
      info.nameHash = s.nameHash;
      info.length = s.clip ? s.clip->length : 0.0f;
    }
    return info;
  }
  const AnimatorState& s = controller->states[static_cast<size_t>(m_state)];
  info.name = &s.name;
  info.nameHash = s.nameHash;
  info.speed = s.speed;
  info.length = s.clip ? s.clip->length : 0.0f;
  // Uses the unwrapped time, so it counts cycles: 5 seconds into a 2 second clip gives 2.5. A
  // state without a clip or length reports 1, as if already finished.
  info.normalizedTime = info.length > 0.0f ? static_cast<float>(m_time / info.length) : 1.0f;
  return info;
}

bool Animator::IsInState(std::string_view stateName) const {
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  return info.IsName(stateName);
}

// Leaves the current state and enters the named one at once, without waiting for the next step.
// `normalizedTime` is a fraction of the clip: 0.5 of a 2 second clip starts at 1 second.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  Bind();
  const int state = controller ? controller->FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning("Animator has no state '" + std::string(stateName) + "'", this);
    return;
  }
  Ref<Animator> self(this);
  if (!m_needsEntry && !Exit()) return;
  // Cleared so that the next Advance doesn't enter the default state over the one chosen here.
  m_needsEntry = false;
  const AnimatorState& s = controller->states[static_cast<size_t>(state)];
  Enter(state, s.clip ? static_cast<double>(normalizedTime) * s.clip->length : 0.0);
}

// Returns false only when a callback destroyed the animator. If one merely disabled it, the
// remaining callbacks are skipped and the result is still true, so callers check for that
// separately.
bool Animator::Exit() {
  if (m_state < 0) return true;
  Ref<Animator> self(this);
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  const auto& behaviours = m_behaviours[static_cast<size_t>(m_state)];
  for (size_t i = 0; i < behaviours.size() && self && isActiveAndEnabled(); ++i)
    GuardedCall(this, "OnStateExit of a state behaviour", [&] { behaviours[i]->OnStateExit(*this, info); });
  return static_cast<bool>(self);
}

// State and time are set before any callback, so callbacks see the new state and a Play made
// inside one shows up as a changed `m_state`. The result is false only when the animator is gone;
// true may also mean that another state took over.
bool Animator::Enter(int state, double time) {
  Ref<Animator> self(this);
  // Keeps `s` valid if a callback replaces the controller.
  const std::shared_ptr<AnimatorController> keep = controller;
  m_state = state;
  m_time = time;
  const AnimatorState& s = keep->states[static_cast<size_t>(state)];
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  for (size_t i = 0; i < m_behaviours[static_cast<size_t>(state)].size(); ++i) {
    GuardedCall(this, "OnStateEnter of a state behaviour",
                [&] { m_behaviours[static_cast<size_t>(state)][i]->OnStateEnter(*this, info); });
    if (!self || m_state != state || m_bound != keep) return static_cast<bool>(self);
  }
  if (s.clip) {
    s.clip->SampleAnimation(sceneObject(), s.clip->WrapTime(m_time));
    bool alive = true;
    // An empty range that includes its start fires the events lying exactly at the entry time.
    // Advance leaves out the start of its range, so an event at time 0 would otherwise be missed
    // on entry.
    s.clip->EventsBetween(m_time, m_time, true, [&](const AnimationEvent& e) {
      alive = s.clip->SendEvent(sceneObject(), e) && self && m_state == state;
      return alive;
    });
    if (!self) return false;
  }
  return true;
}

// Every condition must hold, and one without conditions passes as soon as its exit time allows. An
// exit time of 0.75 on a 2 second clip is met from 1.5 seconds on.
bool Animator::Passes(const AnimatorTransition& t) const {
  if (t.hasExitTime && GetCurrentAnimatorStateInfo().normalizedTime < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = m_values[static_cast<size_t>(c.parameter)];
    const AnimatorParameterType type = controller->parameters[static_cast<size_t>(c.parameter)].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case ConditionMode::Less:
        ok = number < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = number == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = number != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Any-state transitions go before the state's own, and within each list the first that passes
// wins. Only the triggers named by the chosen transition are cleared; others stay set for later
// steps.
bool Animator::CheckTransitions() {
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& t : controller->anyStateTransitions) {
    // Otherwise a condition that stays true would restart the state on every step.
    if (!t.canTransitionToSelf && t.destination == m_state) continue;
    if (Passes(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const AnimatorTransition& t : controller->states[static_cast<size_t>(m_state)].transitions) {
      if (Passes(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return true;
  // The triggers the transition used are spent.
  for (const AnimatorCondition& c : chosen->conditions)
    if (controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      m_values[static_cast<size_t>(c.parameter)].b = false;
  // Copied out because `chosen` points into the controller, which an exit callback may replace.
  const int destination = chosen->destination;
  if (!Exit()) return false;
  if (!isActiveAndEnabled()) return true;
  return Enter(destination, 0.0);
}

// Takes at most one transition per call, and the new state begins at time 0 whatever time was left
// over.
void Animator::Advance(float dt) {
  Bind();
  if (!controller || controller->states.empty()) return;
  Ref<Animator> self(this);
  const std::shared_ptr<AnimatorController> keep = controller;
  if (m_needsEntry) {
    // Cleared before entering, so that a Play from an enter callback properly exits the state
    // being entered.
    m_needsEntry = false;
    if (!Enter(controller->defaultState, 0.0) || !isActiveAndEnabled()) return;
  }
  const int state = m_state;
  const AnimatorState& s = keep->states[static_cast<size_t>(state)];
  const double from = m_time;
  // Both speeds multiply: a dt of 0.1 at speed 2 in a state of speed 0.5 adds 0.1. Time is never
  // wrapped here, since events and exit times need the running total.
  m_time += static_cast<double>(dt) * speed * s.speed;
  if (s.clip) {
    s.clip->SampleAnimation(sceneObject(), s.clip->WrapTime(m_time));
    bool alive = true;
    s.clip->EventsBetween(from, m_time, false, [&](const AnimationEvent& e) {
      alive = s.clip->SendEvent(sceneObject(), e) && self && m_state == state && isActiveAndEnabled();
      return alive;
    });
    if (!self || m_state != state || !isActiveAndEnabled() || m_bound != keep) return;
  }
  // Read after time has moved and events have fired, so behaviours get this step's time.
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  for (size_t i = 0; i < m_behaviours[static_cast<size_t>(state)].size(); ++i) {
    GuardedCall(this, "OnStateUpdate of a state behaviour",
                [&] { m_behaviours[static_cast<size_t>(state)][i]->OnStateUpdate(*this, info); });
    if (!self || m_state != state || !isActiveAndEnabled() || m_bound != keep) return;
  }
  CheckTransitions();
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Animator, "Animator", engine::Component)
