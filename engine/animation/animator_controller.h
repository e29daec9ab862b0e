#pragma once
// An animator controller: the parameters, the states with their clips and behaviours, and the
// transitions between them (on triggers, bools, ints and floats, and on exit time). Loaded by
// name from <content>/animators/name.json; the format is described in content/ANIMATION.md.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_machine_behaviour.h"

namespace engine {

class LoadContext;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int destination = 0;  // state index
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;            // normalised time of the source state
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct BehaviourEntry {
  const StateBehaviourType* type = nullptr;
  nlohmann::json fields;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::shared_ptr<AnimationClip> clip;  // may be empty: the state then lasts no time
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourEntry> behaviours;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int defaultState = 0;

  const std::string& AssetName() const { return name; }
  int FindState(std::string_view stateName) const;
  int FindStateByHash(int hash) const;
  int FindParameter(int hash) const;
  // The clips of the states, in state order, each once.
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

  static std::shared_ptr<AnimatorController> FromContent(const nlohmann::json& reference, LoadContext& ctx);
  static std::shared_ptr<AnimatorController> FromDescription(std::string name, const nlohmann::json& d,
                                                             LoadContext& ctx);
};

}  // namespace engine
