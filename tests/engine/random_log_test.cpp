/*
 * Checks random numbers, log capture, the clocks and the choice of data folder. These are reached
 * through static calls, so the tests first put the shared state in order: a fixed seed, a fresh
 * engine, or environment variables set and later cleared.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using namespace engine;

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
  Random::InitState(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
  Random::InitState(42);
  for (uint32_t v : first) EXPECT_EQ(Random::NextUInt(), v);

  // Four values are possible, 3 to 6. The seed is fixed, so the 2000 draws repeat from run to run
  // and seeing both ends is no matter of luck.
  bool sawMin = false, sawMaxMinusOne = false;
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
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Log, CaptureRecordsExactLinesWithContext) {
  Engine engine;
  SceneObject* o = SceneObject::Create("Manager");
  // Capturing begins after the scene is built, so only the three calls below are counted.
  LogCapture capture;
  Log::Info("hello");
  Log::Warning("careful", o);
  Log::Error("Can't find the state named GAME");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[1], (LogLine{LogLevel::Warning, "careful", "Manager"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Can't find the state named GAME"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "Can't find the state named GAME"));
  EXPECT_EQ(capture.Messages(LogLevel::Info), std::vector<std::string>{"hello"});
}

TEST(Time, FrameCountSmoothedAndTotalTime) {
  Engine engine;
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(Time::FrameCount(), 2);
  EXPECT_NEAR(Time::TimeSinceStart(), 0.2, 1e-6);
  EXPECT_NEAR(Time::SmoothDeltaTime(), 0.1f, 1e-6f);
  Time::SetTimeScale(0.5f);
  // Half scale adds 0.05 to the scaled clock, making 0.25, while the unscaled one gains the full
  // 0.1.
  engine.Step(0.1f);
  EXPECT_NEAR(Time::TimeSinceStart(), 0.25, 1e-6);
  EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.3, 1e-6);
  EXPECT_LT(Time::SmoothDeltaTime(), 0.1f);
  EXPECT_GT(Time::SmoothDeltaTime(), 0.05f);
  engine.Step(5.0f);  // a stall: the scaled step is capped so physics does not spiral
  // The bound is a third of a second times the scale of 0.5, about 0.167, against 2.5 uncapped.
  EXPECT_LE(Time::DeltaTime(), 0.5f / 3.0f + 1e-6f);
}

TEST(Application, DataFolderFollowsOptionThenEnvironmentThenXdg) {
  Application::SetPersistentDataPath("");
  // Sources are set from weakest to strongest, so the later checks show the newer one winning.
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  unsetenv("NIMBORA_DATA_DIR");
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/xdg/nimbora");
  setenv("NIMBORA_DATA_DIR", "/tmp/env-data", 1);
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/env-data");
  Application::SetPersistentDataPath("/tmp/option-data");
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/option-data");
  Application::SetPersistentDataPath("");
  unsetenv("NIMBORA_DATA_DIR");
  unsetenv("XDG_DATA_HOME");
}
