// The pilot in whole runs of the shipped canyon: it outlives no steering and random steering,
// takes halos, and plays the same run again from the same seed.

#include <gtest/gtest.h>

#include <cstdio>

#include "app/autopilot/canyon_run_fixture.h"

using PilotRunTest = CanyonRunFixture;

TEST_F(PilotRunTest, ThePilotSurvivesFarLongerThanNoSteeringOrRandomSteering) {
  float pilot = 0.0f, still = 0.0f, random = 0.0f;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    RunResult p = Play(Steering::Pilot, seed);
    std::printf("seed %u pilot: %.0f m, stage %d, hits %d, coins %d, %d frames\n", seed, p.distance, p.stage,
                p.hits, p.coins, p.frames);
    pilot += p.distance;
  }
  // Each play builds a fresh run, so the steering is all that differs.
  for (uint32_t seed = 1; seed <= 3; ++seed) still += Play(Steering::None, seed).distance;
  for (uint32_t seed = 1; seed <= 3; ++seed) random += Play(Steering::Random, seed).distance;
  std::printf("distance over 3 seeds: pilot %.0f, none %.0f, random %.0f\n", pilot, still, random);
  EXPECT_GT(pilot, 2.0f * still);
  EXPECT_GT(pilot, 2.0f * random);
}

TEST_F(PilotRunTest, ThePilotCollectsHalosOnItsWay) {
  const RunResult run = Play(Steering::Pilot, 1);
  ASSERT_GT(run.frames, 30 * 20) << "the run must last long enough to meet halos";
  EXPECT_GT(run.coins, 20);
}

TEST(PilotReplayTest, TheSameSeedPlaysTheSameRunAgainBitForBit) {
  // Each play in a world of its own, one after the other.
  struct OnePlay : CanyonRunFixture {
    void TestBody() override {}
    RunResult Run(uint32_t seed) {
      SetUp();
      const RunResult result = Play(Steering::Pilot, seed);
      TearDown();
      return result;
    }
  };
  const RunResult first = OnePlay().Run(4);
  const RunResult second = OnePlay().Run(4);
  const RunResult other = OnePlay().Run(5);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.trace, other.trace);
  EXPECT_GT(first.frames, 0);
}
