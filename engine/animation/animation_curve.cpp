/*
 * Stores keys sorted by time and computes the value between them. AddKey upholds the one rule the
 * rest depends on, strictly rising key times, and the constructor, the two factories and the JSON
 * loader all build through it. Evaluate first brings a time outside the keys back into range by
 * the wrap modes, then finds the surrounding pair and blends their values and tangents.
 */
#include "engine/animation/animation_curve.h"
#include "engine/reflect/key_check.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Takes keys in any order; of two with the same time, the later one in the list stays.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

// From (0, 1) to (2, 5) the slope is 4 / 2 = 2 at both inner tangents, which makes the cubic a
// straight line. With equal times the slope is 0 and the second key replaces the first.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != m_keys.end() && it->time == key.time) {
    *it = key;
  } else {
    it = m_keys.insert(it, key);
  }
  return static_cast<int>(it - m_keys.begin());
}

namespace {

// Maps a time outside [start, end] back inside it.
float Wrap(float time, float start, float end, WrapMode mode) {
  const float span = end - start;
  if (mode == WrapMode::Clamp || span <= 0.0f) return std::clamp(time, start, end);
  float local = std::fmod(time - start, mode == WrapMode::Loop ? span : 2.0f * span);
  // fmod keeps the sign of its first argument, so times before the start need one period added.
  if (local < 0.0f) local += mode == WrapMode::Loop ? span : 2.0f * span;
  if (mode == WrapMode::PingPong && local > span) local = 2.0f * span - local;
  return start + local;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  if (m_keys.size() == 1 || std::isnan(time)) return m_keys.front().value;
  const float start = m_keys.front().time, end = m_keys.back().time;
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  if (time > end) time = Wrap(time, start, end, postWrapMode);
  // Finds the first key strictly after `time`, so a time exactly on a key starts that key's
  // segment, and a step takes its new value there.
  auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == m_keys.end()) return m_keys.back().value;
  if (next == m_keys.begin()) return m_keys.front().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // An infinite tangent on either side holds the left value up to the next key; in the formula
  // below it would produce infinities or NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time while `s` runs from 0 to 1, hence the factor dt. It can't
  // be zero, as key times differ.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void FieldTraits<AnimationCurve>::Load(AnimationCurve& v, const nlohmann::json& j, LoadContext& ctx) {
  const nlohmann::json* keys = &j;
  AnimationCurve curve;
  if (j.is_object()) {
    CheckKeys(j, {"keys", "preWrap", "postWrap"}, ctx);
    for (const auto& [key, item] : j.items()) {
      FieldScope scope(ctx, key);
      if (key == "preWrap") {
        FieldTraits<WrapMode>::Load(curve.preWrapMode, item, ctx);
      } else if (key == "postWrap") {
        FieldTraits<WrapMode>::Load(curve.postWrapMode, item, ctx);
      }
    }
    if (!j.contains("keys")) ctx.Fail("a curve needs \"keys\"");
    keys = &j["keys"];
  }
  FieldScope scope(ctx, j.is_object() ? "keys" : "");
  if (!keys->is_array()) ctx.Fail("expected a list of keys, found " + keys->dump());
  for (size_t i = 0; i < keys->size(); ++i) {
    FieldScope item(ctx, "[" + std::to_string(i) + "]");
    const nlohmann::json& k = (*keys)[i];
    if (!k.is_array() || (k.size() != 2 && k.size() != 4))
      ctx.Fail("expected a key [time, value] or [time, value, inTangent, outTangent], found " + k.dump());
    const std::vector<float> f = field_detail::LoadFloats(k, k.size(), ctx);
    const Keyframe key{f[0], f[1], k.size() == 4 ? f[2] : 0.0f, k.size() == 4 ? f[3] : 0.0f};
    // AddKey would quietly reorder or replace such keys, so they are refused here as content
    // errors.
    if (!curve.keys().empty() && key.time <= curve.keys().back().time)
      ctx.Fail("key times must rise from key to key");
    curve.AddKey(key);
  }
  v = std::move(curve);
}

nlohmann::json FieldTraits<AnimationCurve>::Dump(const AnimationCurve& v) {
  nlohmann::json keys = nlohmann::json::array();
  for (const Keyframe& k : v.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  nlohmann::json out = {{"keys", keys}};
  out["preWrap"] = FieldTraits<WrapMode>::Dump(v.preWrapMode);
  out["postWrap"] = FieldTraits<WrapMode>::Dump(v.postWrapMode);
  return out;
}

}  // namespace engine
