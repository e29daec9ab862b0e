#include "engine/audio/sound_generator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/asset_file.h"
#include "engine/reflect/field_traits.h"

namespace engine {
namespace {

using asset_file::ReadOr;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxSeconds = AudioClip::kMaxSeconds;

std::string WholeSeconds(float seconds) {
  return std::to_string(static_cast<int>(seconds));
}

[[noreturn]] void FailTooLong(const LoadContext& ctx) {
  ctx.Fail("a sound lasts at most " + WholeSeconds(kMaxSeconds) + " seconds");
}
constexpr int kMaxNesting = 16;  // sequences and mixes inside each other

// How deep the description being read sits in sequences and mixes; bounds the recursion on
// hostile files.
thread_local int t_nesting = 0;

// Counts one level for as long as it lives. An object whose constructor fails gets no destructor
// call, so the count is reset to 0 before Fail; the outer scopes being unwound then find 0 and
// must not take it below.
struct NestingScope {
  explicit NestingScope(LoadContext& ctx) {
    if (++t_nesting > kMaxNesting) {
      t_nesting = 0;
      ctx.Fail("sequences and mixes nest at most 16 deep");
    }
  }
  ~NestingScope() {
    if (t_nesting > 0) --t_nesting;
  }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
};

float Wave(Waveform wave, float phase) {  // phase in [0, 1)
  switch (wave) {
    case Waveform::Sine:
      return std::sin(phase * kTwoPi);
    case Waveform::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back. Like the saw it
    // starts at -1, a jump that the fade hides.
    case Waveform::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw:
      return 2.0f * phase - 1.0f;
  }
  return 0.0f;
}

// Short fades at both ends of [begin, end).
void Fade(std::vector<float>& s, size_t begin, size_t end) {
  // 22050 / 200 gives 110 frames, about 5 ms. The limit of half the range keeps the two fades from
  // overlapping, and an empty range does nothing.
  const size_t n = std::min<size_t>(SoundGenerator::kRate / 200, (end - begin) / 2);
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[begin + i] *= g;
    s[end - 1 - i] *= g;
  }
}

// Drops the fraction of a frame: 0.25 seconds is 5512.5 frames and gives 5512.
size_t Frames(float seconds) {
  return static_cast<size_t>(std::clamp(seconds, 0.0f, kMaxSeconds) *
                             static_cast<float>(SoundGenerator::kRate));
}

void AppendTone(std::vector<float>& s, float from, float to, float seconds, Waveform wave, float volume) {
  const size_t begin = s.size(), n = Frames(seconds);
  float phase = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    // Runs from 0 to exactly 1 on the last frame, so a slide ends on its target; a single frame
    // avoids dividing by zero.
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const float f = from + (to - from) * t;
    s.push_back(f > 0.0f ? Wave(wave, phase) * volume : 0.0f);
    // Adding up phase, instead of computing it from time, keeps the wave unbroken while the pitch
    // slides. 441 Hz adds 0.02 per frame, a cycle of 50 frames; the floor below keeps the phase in
    // the range Wave expects.
    phase += f / static_cast<float>(SoundGenerator::kRate);
    phase -= std::floor(phase);
  }
  // Each tone is faded by itself, so the joins between notes do not click either.
  Fade(s, begin, s.size());
}

Waveform ReadWave(const nlohmann::json& o, LoadContext& ctx) {
  const std::string w = ReadOr<std::string>(o, "wave", "sine", ctx);
  if (w == "sine") return Waveform::Sine;
  if (w == "square") return Waveform::Square;
  if (w == "triangle") return Waveform::Triangle;
  if (w == "saw") return Waveform::Saw;
  FieldScope scope(ctx, "wave");
  ctx.Fail("unknown wave '" + w + "' (sine, square, triangle or saw)");
}

float ReadSeconds(const nlohmann::json& o, LoadContext& ctx) {
  FieldScope scope(ctx, "seconds");
  float v = 0.0f;
  FieldTraits<float>::Load(v, asset_file::Member(o, "seconds", ctx), ctx);
  if (!(v > 0.0f && v <= kMaxSeconds))
    ctx.Fail("seconds must be above 0 and at most " + WholeSeconds(kMaxSeconds));
  return v;
}

// A description read and checked: its length is known at once, its samples are made when first
// asked for (a program that plays nothing never pays for them).
struct SoundPlan {
  enum class Kind { Tone, Noise, Notes, Sequence, Mix };
  Kind kind = Kind::Tone;
  Waveform wave = Waveform::Sine;
  float volume = 0.5f;
  float from = 0.0f, to = 0.0f, seconds = 0.0f;
  uint32_t seed = 1;
  std::vector<std::pair<float, float>> notes;
  std::vector<SoundPlan> parts;
  int repeat = 1;
  size_t onceFrames = 0;  // one pass of a sequence or mix, after "seconds"
  bool cut = false;       // "seconds" cut the pass short
  size_t frames = 0;
};

std::vector<float> ToneSamples(float from, float to, float seconds, Waveform wave, float volume) {
  std::vector<float> s;
  s.reserve(Frames(seconds));
  AppendTone(s, from, to, seconds, wave, volume);
  return s;
}

std::vector<float> NoiseSamples(float seconds, float volume, uint32_t seed) {
  std::vector<float> s(Frames(seconds));
  uint32_t x = seed ? seed : 1u;
  for (float& v : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    v = (static_cast<float>(x >> 8) / 8388608.0f - 1.0f) * volume;
  }
  Fade(s, 0, s.size());
  return s;
}

std::vector<float> NotesSamples(const std::vector<std::pair<float, float>>& notes, Waveform wave,
                                float volume) {
  std::vector<float> s;
  for (const auto& [frequency, seconds] : notes) AppendTone(s, frequency, frequency, seconds, wave, volume);
  return s;
}

std::vector<float> Render(const SoundPlan& plan) {
  switch (plan.kind) {
    case SoundPlan::Kind::Tone:
      return ToneSamples(plan.from, plan.to, plan.seconds, plan.wave, plan.volume);
    case SoundPlan::Kind::Noise:
      return NoiseSamples(plan.seconds, plan.volume, plan.seed);
    case SoundPlan::Kind::Notes:
      return NotesSamples(plan.notes, plan.wave, plan.volume);
    case SoundPlan::Kind::Sequence:
    case SoundPlan::Kind::Mix:
      break;
  }
  std::vector<float> once;
  for (const SoundPlan& part : plan.parts) {
    const std::vector<float> s = Render(part);
    if (plan.kind == SoundPlan::Kind::Mix) {
      if (once.size() < s.size()) once.resize(s.size(), 0.0f);
      for (size_t k = 0; k < s.size(); ++k) once[k] += s[k];
    } else {
      once.insert(once.end(), s.begin(), s.end());
    }
  }
  once.resize(plan.onceFrames, 0.0f);
  if (plan.cut) Fade(once, 0, once.size());
  std::vector<float> all;
  all.reserve(plan.frames);
  for (int r = 0; r < plan.repeat; ++r) all.insert(all.end(), once.begin(), once.end());
  for (float& v : all) v = std::clamp(v * plan.volume, -1.0f, 1.0f);
  return all;
}

SoundPlan ReadPlan(const nlohmann::json& d, LoadContext& ctx);

SoundPlan ReadCombined(bool layered, const nlohmann::json& o, LoadContext& ctx) {
  SoundPlan plan;
  plan.kind = layered ? SoundPlan::Kind::Mix : SoundPlan::Kind::Sequence;
  plan.repeat = ReadOr<int>(o, "repeat", 1, ctx);
  if (plan.repeat < 1 || plan.repeat > 1000) {
    FieldScope scope(ctx, "repeat");
    ctx.Fail("repeat must be from 1 to 1000");
  }
  const auto repeat = static_cast<size_t>(plan.repeat);
  plan.volume = std::clamp(ReadOr<float>(o, "volume", 1.0f, ctx), 0.0f, 1.0f);
  const nlohmann::json& parts = asset_file::Member(o, "sounds", ctx);
  NestingScope nesting(ctx);
  size_t once = 0;
  {
    FieldScope scope(ctx, "sounds");
    if (!parts.is_array() || parts.empty()) ctx.Fail("expected a list of one or more sound descriptions");
    for (size_t i = 0; i < parts.size(); ++i) {
      FieldScope item(ctx, "[" + std::to_string(i) + "]");
      plan.parts.push_back(ReadPlan(parts[i], ctx));
      const size_t frames = plan.parts.back().frames;
      once = layered ? std::max(once, frames) : once + frames;
      if (once * repeat > Frames(kMaxSeconds)) FailTooLong(ctx);
    }
  }
  if (o.contains("seconds")) {
    const size_t exact = Frames(ReadSeconds(o, ctx));
    plan.cut = exact < once;
    once = exact;
    if (once * repeat > Frames(kMaxSeconds)) FailTooLong(ctx);
  }
  plan.onceFrames = once;
  plan.frames = once * repeat;
  return plan;
}

SoundPlan ReadPlan(const nlohmann::json& d, LoadContext& ctx) {
  if (!d.is_object() || d.size() != 1)
    ctx.Fail(
        "expected one of {\"tone\": ...}, {\"noise\": ...}, {\"notes\": ...}, {\"sequence\": ...}, "
        "{\"mix\": ...}");
  const std::string kind = d.begin().key();
  const nlohmann::json& o = d.begin().value();
  FieldScope scope(ctx, kind);
  if (!o.is_object()) ctx.Fail("expected an object");
  if (kind == "sequence" || kind == "mix") return ReadCombined(kind == "mix", o, ctx);
  SoundPlan plan;
  plan.volume = std::clamp(ReadOr<float>(o, "volume", 0.5f, ctx), 0.0f, 1.0f);
  if (kind == "tone") {
    plan.kind = SoundPlan::Kind::Tone;
    plan.from = ReadOr<float>(o, "frequency", 440.0f, ctx);
    if (!(plan.from > 0.0f && plan.from < SoundGenerator::kRate / 2))
      ctx.Fail("frequency must be between 0 and 11025 Hz");
    plan.seconds = ReadSeconds(o, ctx);
    plan.wave = ReadWave(o, ctx);
    plan.to = ReadOr<float>(o, "to", plan.from, ctx);
    plan.frames = Frames(plan.seconds);
    return plan;
  }
  if (kind == "noise") {
    plan.kind = SoundPlan::Kind::Noise;
    plan.seconds = ReadSeconds(o, ctx);
    plan.seed = ReadOr<uint32_t>(o, "seed", 1u, ctx);
    plan.frames = Frames(plan.seconds);
    return plan;
  }
  if (kind == "notes") {
    plan.kind = SoundPlan::Kind::Notes;
    const auto notes = ReadOr<std::vector<Vec2>>(o, "notes", {}, ctx);
    if (notes.empty()) ctx.Fail("expected \"notes\": [[frequency, seconds], ...]");
    float total = 0.0f;
    for (const Vec2& n : notes) {
      if (n.x < 0.0f || !(n.y > 0.0f)) ctx.Fail("a note needs a frequency of 0 or more and seconds above 0");
      total += n.y;
      plan.notes.emplace_back(n.x, n.y);
      plan.frames += Frames(n.y);
    }
    if (total > kMaxSeconds) FailTooLong(ctx);
    plan.wave = ReadWave(o, ctx);
    return plan;
  }
  ctx.Fail("unknown generator '" + kind + "' (tone, noise, notes, sequence or mix)");
}

}  // namespace

std::shared_ptr<AudioClip> SoundGenerator::Tone(std::string name, float frequency, float seconds,
                                                Waveform wave, float volume, float toFrequency) {
  return AudioClip::Create(
      std::move(name), kRate, 1,
      ToneSamples(frequency, toFrequency >= 0.0f ? toFrequency : frequency, seconds, wave, volume));
}

std::shared_ptr<AudioClip> SoundGenerator::Noise(std::string name, float seconds, float volume,
                                                 uint32_t seed) {
  return AudioClip::Create(std::move(name), kRate, 1, NoiseSamples(seconds, volume, seed));
}

std::shared_ptr<AudioClip> SoundGenerator::Notes(std::string name,
                                                 const std::vector<std::pair<float, float>>& notes,
                                                 Waveform wave, float volume) {
  return AudioClip::Create(std::move(name), kRate, 1, NotesSamples(notes, wave, volume));
}

std::shared_ptr<AudioClip> SoundGenerator::FromDescription(std::string name, const nlohmann::json& d,
                                                           LoadContext& ctx) {
  auto plan = std::make_shared<const SoundPlan>(ReadPlan(d, ctx));
  const size_t frames = plan->frames;
  return AudioClip::Generated(std::move(name), kRate, 1, frames, [plan] { return Render(*plan); });
}

}  // namespace engine
