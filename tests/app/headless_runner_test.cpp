// The headless game's script of application pauses, run as a user would run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program";
  }
  test::ProgramResult Run(const std::string& arguments) {
    return test::RunProgram("--data-dir " + dataDir.string() + " " + arguments);
  }
  const test::TempFolder dataDir{"headless"};
};

}  // namespace

TEST_F(HeadlessRunnerTest, PausesAndResumesAfterTheFramesTheScriptNames) {
  const test::ProgramResult run = Run("--headless --frames 8 --resume-at 6 --pause-at 3 --pause-at 6");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string expected =
      "nimbora: application paused after frame 3\n"
      "nimbora: application paused after frame 6\n"
      "nimbora: application resumed after frame 6\n"
      "nimbora: 8 frames,";
  EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

TEST_F(HeadlessRunnerTest, AScriptNeedsTheHeadlessGameAndFramesFromOne) {
  const struct {
    const char* arguments;
    const char* error;
  } cases[] = {
      {"--headless --frames 2 --pause-at 0", "--pause-at: Value 0 not in range 1 to"},
      {"--headless --frames 2 --resume-at -4", "--resume-at: Value -4 not in range 1 to"},
      {"--frames 2 --pause-at 1", "--pause-at requires --headless"},
  };
  for (const auto& c : cases) {
    const test::ProgramResult run = Run(c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.error), std::string::npos) << c.arguments << "\n" << run.output;
  }
}
