/*
 * Checks how the clock readings in Time follow engine steps, time scaling and a stall.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

TEST(Time, FrameCountSmoothedAndTotalTime) {
  Engine engine;
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(Time::FrameCount(), 2);
  EXPECT_NEAR(Time::TimeSinceStart(), 0.2, 1e-6);
  EXPECT_NEAR(Time::SmoothDeltaTime(), 0.1f, 1e-6f);
  Time::SetTimeScale(0.5f);
  engine.Step(0.1f);
  // The third frame counts half: 0.1 + 0.1 + 0.05 = 0.25.
  EXPECT_NEAR(Time::TimeSinceStart(), 0.25, 1e-6);
  EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.3, 1e-6);
  // The smoothed value moves only part of the way from 0.1 to the new 0.05.
  EXPECT_LT(Time::SmoothDeltaTime(), 0.1f);
  EXPECT_GT(Time::SmoothDeltaTime(), 0.05f);
  engine.Step(5.0f);  // a stall: the scaled step is capped so physics does not spiral
  EXPECT_LE(Time::DeltaTime(), 0.5f / 3.0f + 1e-6f);
}
