// The pilot in whole runs of the shipped canyon: it outlives no steering and random steering,
// takes halos, plays the same run again from the same seed, and a weaker pilot gets less far.

#include <gtest/gtest.h>

#include "app/autopilot/canyon_run_fixture.h"

namespace {

constexpr int kLongRun = 30 * 600;  // ten minutes: enough for every stage

}  // namespace

TEST(PilotRunTest, ThePilotSurvivesFarLongerThanNoSteeringOrRandomSteering) {
  float pilot = 0.0f, still = 0.0f, random = 0.0f;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    const RunResult p = PlayFresh(Steering::Pilot, seed, {}, kLongRun);
    pilot += p.distance;
    // Lying still survives the open early stages; the walls further down end it.
    const RunResult s = PlayFresh(Steering::None, seed, {}, kLongRun);
    EXPECT_TRUE(s.died) << "seed " << seed;
    still += s.distance;
    random += PlayFresh(Steering::Random, seed, {}, kLongRun).distance;
  }
  EXPECT_GT(pilot, 2.5f * still);
  EXPECT_GT(pilot, 5.0f * random);
}

TEST(PilotRunTest, AWeakerPilotEndsItsRunsInEarlierStages) {
  const autopilot::PilotSkill weak = autopilot::PilotSkill::AtLevel(0.2f);
  int strongStages = 0, weakStages = 0;
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    strongStages += PlayFresh(Steering::Pilot, seed, {}, kLongRun).stage;
    const RunResult w = PlayFresh(Steering::Pilot, seed, weak, kLongRun);
    EXPECT_TRUE(w.died) << "seed " << seed;
    weakStages += w.stage;
  }
  EXPECT_GT(strongStages, weakStages);
}

TEST(PilotRunTest, ThePilotHoldsATiltAPlayerCouldHold) {
  const autopilot::PilotSkill skill;
  const RunResult run = PlayFresh(Steering::Pilot, 2, skill);
  EXPECT_GT(run.steepestTilt, 0.05f) << "it steers";
  EXPECT_LE(run.steepestTilt, skill.maxTilt + 1e-6f);
  EXPECT_LE(run.largestTiltChange, skill.tiltRate / 30.0f + 1e-5f);
}

TEST(PilotRunTest, ThePilotCollectsHalosOnItsWay) {
  const RunResult run = PlayFresh(Steering::Pilot, 1);
  ASSERT_GT(run.frames, 30 * 20) << "the run must last long enough to meet halos";
  EXPECT_GT(run.coins, 20);
  // Halos are worth nothing to a pilot told to ignore them: it meets only those in its way.
  autopilot::PilotSkill indifferent;
  indifferent.pickupWeight = 0.0f;
  EXPECT_GT(run.coins, PlayFresh(Steering::Pilot, 1, indifferent).coins);
}

TEST(PilotRunTest, TheSameSeedPlaysTheSameRunAgainBitForBit) {
  const RunResult first = PlayFresh(Steering::Pilot, 4);
  const RunResult second = PlayFresh(Steering::Pilot, 4);
  const RunResult other = PlayFresh(Steering::Pilot, 5);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.trace, other.trace);
  EXPECT_GT(first.frames, 0);
}
