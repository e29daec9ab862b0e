#include "engine/core/random.h"

namespace engine {
namespace {

Random::State g_state{123456789u, 362436069u, 521288629u, 88675123u};

}  // namespace

void Random::InitState(uint32_t seed) {
  // Spread the seed over the four words (Knuth's multiplicative constant), never all zero.
  g_state.x = seed;
  g_state.y = g_state.x * 1812433253u + 1u;
  g_state.z = g_state.y * 1812433253u + 1u;
  g_state.w = g_state.z * 1812433253u + 1u;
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
