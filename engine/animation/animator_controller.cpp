/*
 * Builds an animator controller from its JSON description, turning the state and parameter names
 * in it into indexes. FromContent finds the file and hands its parsed JSON to FromDescription,
 * which reads the parameters, then the states, then the any-state transitions, then the default
 * state. That order matters: conditions look up parameters and transitions look up states, so both
 * must already be in the controller. The readers share one LoadContext, whose field path grows
 * with nested FieldScope objects so that an error names its spot. Bad input ends the load through
 * ctx.Fail, and the code after such a call relies on it not returning.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/animator.h"
#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"
#include "engine/reflect/key_check.h"

namespace engine {
namespace {

using asset_file::Read;

AnimatorParameter ReadParameter(const nlohmann::json& j, LoadContext& ctx) {
  CheckKeys(j, {"name", "type", "default"}, ctx);
  AnimatorParameter p;
  p.name = Read<std::string>(j, "name", ctx);
  p.nameHash = Animator::StringToHash(p.name);
  const std::string type = Read<std::string>(j, "type", ctx);
  // Covers the whole choice of type below, so a default of the wrong kind is reported under
  // "default". A missing default leaves the zero or false that AnimatorParameter starts with.
  FieldScope scope(ctx, "default");
  const bool hasDefault = j.contains("default");
  if (type == "float") {
    p.type = AnimatorParameterType::Float;
    if (hasDefault) FieldTraits<float>::Load(p.defaultFloat, j["default"], ctx);
  } else if (type == "int") {
    p.type = AnimatorParameterType::Int;
    if (hasDefault) FieldTraits<int>::Load(p.defaultInt, j["default"], ctx);
  } else if (type == "bool") {
    p.type = AnimatorParameterType::Bool;
    if (hasDefault) FieldTraits<bool>::Load(p.defaultBool, j["default"], ctx);
  } else if (type == "trigger") {
    p.type = AnimatorParameterType::Trigger;
    if (hasDefault) ctx.Fail("a trigger has no default");
  } else {
    // The scope above has put "default" at the end of the path, but the fault lies in the type, so
    // the last part is renamed before failing.
    ctx.fieldPath.back() = "type";
    ctx.Fail("unknown parameter type '" + type + "' (float, int, bool or trigger)");
  }
  return p;
}

AnimatorCondition ReadCondition(const AnimatorController& c, const nlohmann::json& j, LoadContext& ctx) {
  // A bare string is short for an object with just a parameter: "jump" becomes {"parameter":
  // "jump"} and then gets the mode "if". As "if" suits only bools and triggers, the short form
  // fails for an int or a float.
  const nlohmann::json object = j.is_string() ? nlohmann::json{{"parameter", j}} : j;
  CheckKeys(object, {"parameter", "mode", "value"}, ctx);
  const std::string name = Read<std::string>(object, "parameter", ctx);
  AnimatorCondition cond;
  cond.parameter = c.FindParameter(Animator::StringToHash(name));
  // Has to stop here, as the index is used on the next line: -1 cast to size_t would reach far
  // outside the vector.
  if (cond.parameter < 0) ctx.Fail("no parameter '" + name + "'");
  const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
  const std::string mode = object.contains("mode") ? Read<std::string>(object, "mode", ctx) : "if";
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
      {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
      {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
  // An unknown mode leaves cond.mode at If, which would pass the check below for a bool or a
  // trigger, so the match is tracked separately.
  bool found = false;
  for (const auto& [text, value] : kModes)
    if (mode == text) cond.mode = value, found = true;
  const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  // Bools and triggers take if and ifNot, ints take the four comparisons, and floats take greater
  // and less alone. So "equals" loads for an int and fails for a float.
  const bool modeFits = flag ? (cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot)
                             : (cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot &&
                                (type == AnimatorParameterType::Int || cond.mode == ConditionMode::Greater ||
                                 cond.mode == ConditionMode::Less));
  if (!found || !modeFits) {
    FieldScope scope(ctx, "mode");
    ctx.Fail("mode '" + mode + "' does not suit parameter '" + name + "'");
  }
  // The value is read for ints and floats alone, and held as a float for both.
  if (!flag) cond.threshold = Read<float>(object, "value", ctx);
  return cond;
}

// Turns one transition into a destination index and conditions. The names of all states and all
// parameters must be in c beforehand. Serves both a state's own list and the any-state list.
AnimatorTransition ReadTransition(const AnimatorController& c, const nlohmann::json& j, LoadContext& ctx) {
  CheckKeys(j, {"to", "when", "exitTime", "canTransitionToSelf"}, ctx);
  AnimatorTransition t;
  const std::string to = Read<std::string>(j, "to", ctx);
  t.destination = c.FindState(to);
  if (t.destination < 0) {
    FieldScope scope(ctx, "to");
    ctx.Fail("no state '" + to + "'");
  }
  if (j.contains("when")) {
    FieldScope scope(ctx, "when");
    const nlohmann::json& when = j["when"];
    if (!when.is_array()) ctx.Fail("expected a list of conditions");
    for (size_t i = 0; i < when.size(); ++i) {
      FieldScope item(ctx, "[" + std::to_string(i) + "]");
      t.conditions.push_back(ReadCondition(c, when[i], ctx));
    }
  }
  if (j.contains("exitTime")) {
    t.hasExitTime = true;
    t.exitTime = Read<float>(j, "exitTime", ctx);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused as well. Values above 1 are allowed, since normalised time keeps growing past 1.
    if (!(t.exitTime >= 0.0f)) ctx.Fail("an exit time cannot be negative");
  }
  if (j.contains("canTransitionToSelf")) t.canTransitionToSelf = Read<bool>(j, "canTransitionToSelf", ctx);
  // An empty "when" list counts as no conditions: {"to": "run", "when": []} fails, while the same
  // with "exitTime": 0 loads.
  if (t.conditions.empty() && !t.hasExitTime)
    ctx.Fail("a transition needs conditions (\"when\") or an \"exitTime\"");
  return t;
}

// Resolves the type now but keeps the other fields as JSON, so that each animator's own instance
// can be filled from them. entry.type points into the registry, which keeps ownership.
BehaviourEntry ReadBehaviour(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a state behaviour, found " + j.dump());
  const std::string type = Read<std::string>(j, "type", ctx);
  BehaviourEntry entry;
  entry.type = StateBehaviourRegistry::Find(type);
  if (!entry.type) {
    FieldScope scope(ctx, "type");
    ctx.Fail("unknown state behaviour '" + type + "'");
  }
  entry.fields = j;
  // The loader takes keys as field names, and a class without a Reflect function refuses a
  // non-empty object, so "type" must go first.
  entry.fields.erase("type");
  // Load once now so that a bad field fails with the file, not later in some animator.
  entry.type->load(*entry.type->create(), entry.fields, ctx);
  return entry;
}

// Fills c.states in two passes. The first adds exactly one state per JSON element, so index i
// means the same state in both, provided c.states starts empty.
void ReadStates(AnimatorController& c, const nlohmann::json& states, LoadContext& ctx) {
  FieldScope statesScope(ctx, "states");
  if (!states.is_array() || states.empty()) ctx.Fail("expected a list of at least one state");
  // Names first, so transitions may point at later states.
  for (size_t i = 0; i < states.size(); ++i) {
    FieldScope item(ctx, "[" + std::to_string(i) + "]");
    CheckKeys(states[i], {"name", "clip", "speed", "behaviours", "transitions"}, ctx);
    AnimatorState s;
    s.name = Read<std::string>(states[i], "name", ctx);
    s.nameHash = Animator::StringToHash(s.name);
    // Checked before the push, or the state would find itself.
    if (c.FindState(s.name) >= 0) ctx.Fail("state '" + s.name + "' is declared twice");
    c.states.push_back(std::move(s));
  }
  for (size_t i = 0; i < states.size(); ++i) {
    FieldScope item(ctx, "[" + std::to_string(i) + "]");
    const nlohmann::json& j = states[i];
    // No state is added during this pass, so the reference stays valid while ReadTransition
    // searches c.states.
    AnimatorState& s = c.states[i];
    if (j.contains("clip")) {
      FieldScope scope(ctx, "clip");
      // An object is a clip written in place and takes the state's name; anything else is passed
      // on as a reference to a content file.
      s.clip = j["clip"].is_object() ? AnimationClip::FromDescription(s.name, j["clip"], ctx)
                                     : AnimationClip::FromContent(j["clip"], ctx);
    }
    if (j.contains("speed")) s.speed = Read<float>(j, "speed", ctx);
    if (j.contains("behaviours")) {
      FieldScope scope(ctx, "behaviours");
      if (!j["behaviours"].is_array()) ctx.Fail("expected a list of state behaviours");
      for (size_t b = 0; b < j["behaviours"].size(); ++b) {
        FieldScope entry(ctx, "[" + std::to_string(b) + "]");
        s.behaviours.push_back(ReadBehaviour(j["behaviours"][b], ctx));
      }
    }
    if (j.contains("transitions")) {
      FieldScope scope(ctx, "transitions");
      if (!j["transitions"].is_array()) ctx.Fail("expected a list of transitions");
      for (size_t t = 0; t < j["transitions"].size(); ++t) {
        FieldScope entry(ctx, "[" + std::to_string(t) + "]");
        s.transitions.push_back(ReadTransition(c, j["transitions"][t], ctx));
      }
    }
  }
}

}  // namespace

// Needs an exact, case-sensitive match. Callers must test for -1 before using the result as an
// index.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

// At most one parameter can match in a loaded controller, as FromDescription refuses a repeated
// hash.
int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  // Clips are compared by pointer: states holding A, B, A give A, B, while two equal clips held as
  // separate objects both stay. A state without a clip is skipped.
  for (const AnimatorState& s : states)
    if (s.clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) clips.push_back(s.clip);
  return clips;
}

std::shared_ptr<AnimatorController> AnimatorController::FromDescription(std::string name,
                                                                        const nlohmann::json& d,
                                                                        LoadContext& ctx) {
  CheckKeys(d, {"parameters", "states", "defaultState", "anyState"}, ctx);
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  if (d.contains("parameters")) {
    FieldScope scope(ctx, "parameters");
    if (!d["parameters"].is_array()) ctx.Fail("expected a list of parameters");
    for (size_t i = 0; i < d["parameters"].size(); ++i) {
      FieldScope item(ctx, "[" + std::to_string(i) + "]");
      AnimatorParameter p = ReadParameter(d["parameters"][i], ctx);
      // Compared by hash, since that is the key parameters are found by; two different names that
      // share a hash are refused too.
      if (c->FindParameter(p.nameHash) >= 0) ctx.Fail("parameter '" + p.name + "' is declared twice");
      c->parameters.push_back(std::move(p));
    }
  }
  ReadStates(*c, asset_file::Member(d, "states", ctx), ctx);
  if (d.contains("anyState")) {
    FieldScope scope(ctx, "anyState");
    if (!d["anyState"].is_array()) ctx.Fail("expected a list of transitions");
    for (size_t t = 0; t < d["anyState"].size(); ++t) {
      FieldScope entry(ctx, "[" + std::to_string(t) + "]");
      c->anyStateTransitions.push_back(ReadTransition(*c, d["anyState"][t], ctx));
    }
  }
  // Without this key the default stays at index 0, the first state listed, which exists because
  // ReadStates refuses an empty list.
  if (d.contains("defaultState")) {
    const std::string first = Read<std::string>(d, "defaultState", ctx);
    c->defaultState = c->FindState(first);
    FieldScope scope(ctx, "defaultState");
    if (c->defaultState < 0) ctx.Fail("no state '" + first + "'");
  }
  return c;
}

// A missing file is reported through the caller's ctx, at the place that names it; once loading
// starts, errors go through the context of the controller's own file. The path serves as the cache
// key.
std::shared_ptr<AnimatorController> AnimatorController::FromContent(const nlohmann::json& reference,
                                                                    LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "an animator controller", ctx);
  const std::string path = asset_file::PathOf("animators", name, ".json");
  if (!asset_file::Exists(path)) ctx.Fail("no animator controller '" + name + "' (looked for " + path + ")");
  return AssetCache<AnimatorController>::Get(path, [&] {
    AssetFileContext file(path);
    return FromDescription(name, asset_file::ReadJson(path, file), file);
  });
}

}  // namespace engine
