// The numbers of the command line as a user types them: every numeric option refuses what is not
// a finite number in its range with a sentence naming the option and the value, and reads a
// number it takes as the decimal number it looks like.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

class CommandLineNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program";
  }
  test::ProgramResult Run(const std::string& arguments) {
    return test::RunProgram("--data-dir " + dataDir.string() + " " + arguments);
  }
  const test::TempFolder dataDir{"numbers"};
};

struct Refusal {
  const char* arguments;
  const char* error;
};

}  // namespace

TEST_F(CommandLineNumbersTest, AValueThatIsNotAFiniteNumberInRangeIsRefusedInASentence) {
  const Refusal cases[] = {
      {"--frames abc", "--frames: 'abc' is not a whole number of frames from 0 to 2147483647"},
      {"--frames 2147483648", "--frames: '2147483648' is not a whole number of frames from 0 to 2147483647"},
      {"--frames 1.5", "--frames: '1.5' is not a whole number of frames from 0 to 2147483647"},
      {"--frames 0x10", "--frames: '0x10' is not a whole number of frames from 0 to 2147483647"},
      {"--seed -1", "--seed: '-1' is not a whole number from 0 to 4294967295"},
      {"--seed 4294967296", "--seed: '4294967296' is not a whole number from 0 to 4294967295"},
      {"--headless --pause-at 4294967297",
       "--pause-at: '4294967297' is not a whole number of frames from 1 to"},
      {"--headless --resume-at 1e3", "--resume-at: '1e3' is not a whole number of frames from 1 to"},
      {"--headless --autopilot --runs 99999999999",
       "--runs: '99999999999' is not a whole number of runs from 1 to 2147483647"},
      {"--headless --autopilot --pilot-skill nan", "--pilot-skill: 'nan' is not a number from 0 to 1"},
      {"--headless --autopilot --pilot-skill 1.01", "--pilot-skill: '1.01' is not a number from 0 to 1"},
      {"--headless --autopilot --pilot-skill -0.5", "--pilot-skill: '-0.5' is not a number from 0 to 1"},
      {"--headless --run-seconds nan",
       "--run-seconds: 'nan' is not a number of seconds above 0, up to 86400"},
      {"--headless --run-seconds inf",
       "--run-seconds: 'inf' is not a number of seconds above 0, up to 86400"},
      {"--headless --run-seconds 1e400",
       "--run-seconds: '1e400' is not a number of seconds above 0, up to 86400"},
      {"--headless --run-seconds -2", "--run-seconds: '-2' is not a number of seconds above 0, up to 86400"},
      {"--headless --run-seconds 100000",
       "--run-seconds: '100000' is not a number of seconds above 0, up to 86400"},
#ifdef NIMBORA_DESKTOP
      {"--window 4294967360x960",
       "--window: '4294967360x960' is not WIDTHxHEIGHT in whole pixels from 64 to 16384"},
      {"--window 540x", "--window: '540x' is not WIDTHxHEIGHT in whole pixels from 64 to 16384"},
      {"--window 63x960", "--window: '63x960' is not WIDTHxHEIGHT in whole pixels from 64 to 16384"},
      {"--window 540x960x2", "--window: '540x960x2' is not WIDTHxHEIGHT in whole pixels from 64 to 16384"},
      {"--tap 4294967297:10,10",
       "--tap: '4294967297:10,10' is not FRAME:X,Y in whole numbers, a frame from 0 to 2147483647 and pixels "
       "from 0 "
       "to 16384"},
      {"--tap 5:10,4294967306", "--tap: '5:10,4294967306' is not FRAME:X,Y in whole numbers"},
      {"--tap 5:10", "--tap: '5:10' is not FRAME:X,Y in whole numbers"},
      {"--move 5:10", "--move: '5:10' is not FRAME:X,Y in whole numbers"},
      {"--wheel 5:10,10", "--wheel: '5:10,10' is not FRAME:X,Y,NOTCHES in whole numbers"},
      {"--wheel 5:10,10,101",
       "--wheel: '5:10,10,101' is not FRAME:X,Y,NOTCHES in whole numbers, a frame from 0 to 2147483647 and "
       "pixels from 0 to 16384, and notches from -100 to 100"},
      {"--screenshot x.png --screenshot-at 0",
       "--screenshot-at: '0' is not a whole number of frames from 1 to"},
      {"--screenshot x.png --screenshot-at nan",
       "--screenshot-at: 'nan' is not a whole number of frames from 1 to"},
#endif
  };
  for (const Refusal& c : cases) {
    const test::ProgramResult run = Run(c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.error), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

TEST_F(CommandLineNumbersTest, AWholeNumberWithALeadingZeroIsReadAsDecimal) {
  const test::ProgramResult run = Run("--headless --frames 010 --pause-at 010");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("nimbora: application paused after frame 10\nnimbora: 10 frames,"),
            std::string::npos)
      << run.output;
}
