#pragma once
// A curve of keys with tangents, evaluated by cubic Hermite interpolation between keys. Before
// the first key and after the last the curve holds, loops or ping-pongs, as its wrap modes say.
// In content: a list of keys [time, value] or [time, value, inTangent, outTangent] (missing
// tangents are flat), or {"keys": [...], "preWrap": "clamp", "postWrap": "loop"}.

#include <vector>

#include "engine/reflect/field_traits.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key; infinite makes a step
  float outTangent = 0.0f;  // slope leaving the key
  bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };
template <>
struct EnumNames<WrapMode> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<WrapMode, const char*> kNames[] = {
      {WrapMode::Clamp, "clamp"}, {WrapMode::Loop, "loop"}, {WrapMode::PingPong, "pingpong"}};
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A straight line between two keys, and an ease in and out between them.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  // Keeps the keys in time order; a key at an existing time replaces it. Returns its index.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return m_keys; }
  int length() const { return static_cast<int>(m_keys.size()); }
  // 0 for a curve without keys.
  float LastKeyTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> m_keys;
};

template <>
struct FieldTraits<AnimationCurve> : DefaultCopy<AnimationCurve> {
  static constexpr bool kHasRefs = false;
  static void Load(AnimationCurve& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Dump(const AnimationCurve& v);
  static void Remap(AnimationCurve&, const RefRemap&) {}
};

}  // namespace engine
