#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

using namespace engine;

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
  Random::InitState(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
  Random::InitState(42);
  for (uint32_t v : first) EXPECT_EQ(Random::NextUInt(), v);

  bool sawMin = false, sawMaxMinusOne = false;
  // With four possible integers, 2000 draws make missing either end practically impossible.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);  // upper bound excluded
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    const float f = Random::Range(-1.0f, 2.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 2.0f);
    const float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMaxMinusOne);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives back its first argument instead of failing.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

// Seeds a user types are small and close together; each must start the generator somewhere
// unrelated to its neighbour's, or their first draws follow each other.
TEST(Random, NeighbouringSeedsStartFromUnrelatedStates) {
  for (uint32_t seed = 0; seed < 256; ++seed) {
    Random::InitState(seed);
    const Random::State a = Random::GetState();
    Random::InitState(seed + 1);
    const Random::State b = Random::GetState();
    const uint32_t differences[] = {a.x ^ b.x, a.y ^ b.y, a.z ^ b.z, a.w ^ b.w};
    for (uint32_t bits : differences)
      EXPECT_GE(std::popcount(bits), 4) << "seeds " << seed << " and " << seed + 1;
  }
}
