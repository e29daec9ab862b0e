/*
 * Checks that LogCapture keeps lines in order, each with its level, its text and the name of the
 * object it concerns.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

TEST(Log, CaptureRecordsExactLinesWithContext) {
  Engine engine;
  SceneObject* o = SceneObject::Create("Manager");
  LogCapture capture;
  Log::Info("hello");
  Log::Warning("careful", o);
  Log::Error("Can't find the state named GAME");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[1], (LogLine{LogLevel::Warning, "careful", "Manager"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Can't find the state named GAME"));
  // The right text at the wrong level must not match, as Contains compares both.
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "Can't find the state named GAME"));
  EXPECT_EQ(capture.Messages(LogLevel::Info), std::vector<std::string>{"hello"});
}
