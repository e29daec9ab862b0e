#include "engine/core/random.h"

namespace engine {
namespace {

Random::State g_state{123456789u, 362436069u, 521288629u, 88675123u};

// One step of splitmix64: every bit of the input reaches every bit of the output, so seeds
// that differ in one low bit start from unrelated states.
uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(uint32_t seed) {
  // xorshift128 keeps a small seed's few set bits close together for its first draws; mixed
  // first, seeds 1, 2, 3... give draws as unrelated as any two seeds.
  uint64_t mixer = seed;
  const uint64_t low = SplitMix64(mixer);
  const uint64_t high = SplitMix64(mixer);
  g_state = {static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32), static_cast<uint32_t>(high),
             static_cast<uint32_t>(high >> 32)};
  if ((g_state.x | g_state.y | g_state.z | g_state.w) == 0) g_state.w = 1;
}

uint32_t Random::NextUInt() {
  uint32_t t = g_state.x ^ (g_state.x << 11);
  g_state.x = g_state.y;
  g_state.y = g_state.z;
  g_state.z = g_state.w;
  g_state.w = g_state.w ^ (g_state.w >> 19) ^ t ^ (t >> 8);
  return g_state.w;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift maps the 32-bit draw onto [0, span) without a modulo.
  const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::Value() {
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Random::State Random::GetState() {
  return g_state;
}
void Random::SetState(State state) {
  g_state = state;
}

}  // namespace engine
