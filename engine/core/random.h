#pragma once
// The one shared random generator. Seeded, every draw sequence is the same on every machine
// (our own xorshift128, not a standard-library distribution whose output varies by vendor).

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [min, max): the upper bound is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max], both bounds included.
  static float Range(float min, float max);
  // Float in [0, 1], both bounds included.
  static float Value();
  static uint32_t NextUInt();

  struct State {
    uint32_t x, y, z, w;
  };
  static State GetState();
  static void SetState(State state);
};

}  // namespace engine
