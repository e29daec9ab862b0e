#pragma once
// An animation clip: a length, curves that drive properties of an object and its children, and
// events that call an operation of the object's components at a clip time. Loaded by name from
// <content>/animations/name.json, or written inline in a controller (see content/ANIMATION.md).

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"

namespace engine {

class LoadContext;
class SceneObject;

// What one curve drives: a transform channel, the active flag, or a number field of a component.
struct TypeInfo;
struct FieldInfo;

struct PropertyBinding {
  enum class Target { Position, Scale, Rotation, Active, Field };
  Target target = Target::Position;
  int axis = 0;  // x y z (w) / r g b a; -1 for a whole number field
  std::string typeName, fieldName;
  // For a field: its component type, the level of that type declaring the field, and the field.
  const TypeInfo* type = nullptr;
  const TypeInfo* fieldOwner = nullptr;
  const FieldInfo* field = nullptr;

  // "position.x", "scale.y", "rotation.z", "active", "SpriteRenderer.color.a", "Camera.orthographicSize".
  // False with `error` set for anything else.
  static bool Parse(const std::string& property, PropertyBinding& out, std::string& error);
};

struct ClipCurve {
  std::string path;  // child path from the animated object; empty for the object itself
  std::string property;
  PropertyBinding binding;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string operation;
  nlohmann::json argument;  // null: the operation is called without one
};

class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;  // in time order

  const std::string& AssetName() const { return name; }
  static std::shared_ptr<AnimationClip> FromContent(const nlohmann::json& reference, LoadContext& ctx);
  static std::shared_ptr<AnimationClip> FromDescription(std::string name, const nlohmann::json& d,
                                                        LoadContext& ctx);

  // Puts every curve's value at `time` onto `root` and its children. Missing children are skipped.
  void SampleAnimation(SceneObject& root, float time) const;
  // Time within the clip for a time since it started (looping clips wrap).
  float WrapTime(double elapsed) const;

  // Calls `fire` for each event passed while the clip's elapsed time goes from `from` to `to`:
  // times in (from, to], or [from, to] when `includeStart`. Looping clips repeat their events
  // every cycle. Stops early when `fire` returns false.
  template <class F>
  void EventsBetween(double from, double to, bool includeStart, F&& fire) const;

  // Calls the event's operation on every component of `target` that has it; reports a missing
  // receiver. Returns false when the object or its animator went away meanwhile.
  bool SendEvent(SceneObject& target, const AnimationEvent& event) const;
};

template <class F>
void AnimationClip::EventsBetween(double from, double to, bool includeStart, F&& fire) const {
  if (events.empty() || to < from) return;
  const bool cycles = loop && length > 0.0f;
  double cycleStart = cycles ? std::floor(from / length) * length : 0.0;
  // A very long step over a short looping clip fires each event at most a few hundred times.
  for (int guard = 0; guard < 256; ++guard) {
    for (const AnimationEvent& e : events) {
      const double t = cycleStart + e.time;
      if (t > to) return;
      const bool after = includeStart ? t >= from : t > from;
      if (after && !fire(e)) return;
    }
    if (!cycles) return;
    cycleStart += length;
  }
}

}  // namespace engine
