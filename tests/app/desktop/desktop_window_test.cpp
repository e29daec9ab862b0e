// The windowed game, run as a user would run it on a machine with no screen: SDL's dummy video
// and sound drivers, the software renderer for the same picture everywhere.

#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/png_decoder.h"

namespace {

namespace fs = std::filesystem;

using test::ProgramPath;
using test::ProgramResult;
using test::RunProgram;

struct Rgb {
  int r, g, b;
};

// Every test starts the program as its own process and judges it only by exit status, printed
// output and the files it leaves. The fixture is built anew for each test, so no settings or
// pictures carry over between them.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef NIMBORA_DESKTOP
    // A skip in SetUp also keeps the test body from running, so a build without the window reports
    // skipped tests, not failures.
    GTEST_SKIP() << "built without the desktop front end";
#endif
    if (!fs::exists(ProgramPath())) GTEST_SKIP() << "no nimbora program at " << ProgramPath();
  }

  // Plays two frames in an offscreen window and reads back the picture of the last one: the start
  // scene stays up only while the main scene loads behind it.
  engine::DecodedImage Screenshot(const std::string& window) {
    const std::string shot = (folder / "shot.png").string();
    const ProgramResult run = RunProgram("--frames 2 --window " + window + " --screenshot " + shot +
                                             " --data-dir " + (folder / "data").string(),
                                         kOffscreen);
    // These checks are EXPECT, since gtest's fatal ASSERT needs a function returning void. After a
    // failed run the code goes on to the decoding, so callers that read pixels have to check the
    // size first.
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::DecodedImage image;
    std::string error;
    EXPECT_TRUE(engine::DecodePng(bytes, image, error)) << error;
    return image;
  }

  static Rgb At(const engine::DecodedImage& image, int x, int y) {
    // Pixels lie row by row from the top, four bytes each, and the fourth is left out. In a
    // picture 360 wide, pixel (180, 320) starts at byte (320 * 360 + 180) * 4 = 461520. Nothing
    // checks x and y here, so they must lie inside the picture.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  static constexpr const char* kOffscreen =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";
  test::TempFolder temp{"window"};
  // Members are initialised in the order they are declared, so this has to stay below temp, whose
  // path it reads.
  fs::path folder = temp.path();
};

TEST_F(DesktopWindowTest, StartScreenShowsTheTitleOverTheSky) {
  const engine::DecodedImage image = Screenshot("360x640");
  // ASSERT stops the test here when the size is wrong; the pixel reads below would otherwise run
  // outside the data.
  ASSERT_EQ(image.width, 360);
  ASSERT_EQ(image.height, 640);

  bool flat = true;
  const Rgb corner = At(image, 0, 0);
  // Every seventh pixel each way is enough, and the first one that differs from the corner ends
  // both loops through flat.
  for (int y = 0; y < image.height && flat; y += 7)
    for (int x = 0; x < image.width && flat; x += 7) {
      const Rgb c = At(image, x, y);
      flat = c.r == corner.r && c.g == corner.g && c.b == corner.b;
    }
  EXPECT_FALSE(flat) << "the picture is one colour";

  // The sky is blue; the title's letters, between a quarter and two fifths down, are cream.
  const Rgb sky = At(image, image.width / 2, image.height / 2);
  EXPECT_GT(sky.b, sky.r + 40);
  int cream = 0, band = 0;
  // In 640 rows the band runs from row 153 up to, not including, row 243. That is 90 rows of 360,
  // so band ends at 32400 and more than 648 cream pixels are needed.
  for (int y = image.height * 24 / 100; y < image.height * 38 / 100; ++y)
    for (int x = 0; x < image.width; ++x, ++band) {
      const Rgb c = At(image, x, y);
      // The limit on blue keeps white out: (255, 240, 200) counts as cream, (255, 255, 255) does
      // not.
      if (c.r > 230 && c.g > 220 && c.b < 230 && c.r > c.b + 20) ++cream;
    }
  EXPECT_GT(cream, band / 50) << "no title letters where the title belongs";
}

TEST_F(DesktopWindowTest, TheWindowsSizeIsThePictures) {
  const engine::DecodedImage image = Screenshot("200x300");
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 300);
}

TEST_F(DesktopWindowTest, WithoutADisplayItSaysSoAndPointsToHeadless) {
  // Unsetting the variables takes away any display or video driver the test machine has. Sound
  // keeps its dummy driver, so that it is not what stops the run.
  const ProgramResult run =
      RunProgram("--frames 1 --data-dir " + (folder / "data").string(),
                 "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST_F(DesktopWindowTest, AMalformedWindowSizeIsRefused) {
  const ProgramResult run = RunProgram("--frames 1 --window 540by960", kOffscreen);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("WIDTHxHEIGHT"), std::string::npos) << run.output;
}

TEST_F(DesktopWindowTest, APracticeChoiceTheContentLacksIsRefusedBeforeAnyWindowOpens) {
  // No display at all: the choice is checked first.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  // One run's output is searched for one text, so a choice whose message has two parts worth
  // checking appears twice. The single quotes keep a theme name with spaces together as one
  // argument.
  const struct {
    const char* choice;
    const char* says;
  } cases[] = {
      {"'Nowhere:stage0_slalom'", "no theme 'Nowhere'"},
      {"'Nowhere:stage0_slalom'", "the themes are: 'Frozen Falls', 'The Great Canyon'"},
      {"'The Great Canyon:nope'", "the theme 'The Great Canyon' has no level part 'nope'; its parts are: "},
      {"'The Great Canyon:nope'", "stage0_slalom"},
      {"'The Great Canyon'", "expected THEME:PART"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = RunProgram(
        "--frames 1 --practice " + std::string(c.choice) + " --data-dir " + (folder / "data").string(),
        noDisplay);
    EXPECT_NE(run.status, 0) << c.choice;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.choice << ": " << run.output;
    // With no display, trying to open a window would print this text, so its absence shows that
    // the choice was refused earlier.
    EXPECT_EQ(run.output.find("cannot open a window"), std::string::npos) << c.choice << ": " << run.output;
  }
}

TEST_F(DesktopWindowTest, FrameTimesGoToTheFileAndTheirSummaryToTheOutput) {
  const std::string times = (folder / "times.csv").string();
  const ProgramResult run = RunProgram(
      "--frames 3 --window 200x300 --frame-times " + times + " --data-dir " + (folder / "data").string(),
      kOffscreen);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("frame step: 3 frames"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("drawing: 3 frames"), std::string::npos) << run.output;
  std::ifstream in(times);
  std::string line;
  int lines = 0;
  // The header is read first so that lines counts frames only.
  std::getline(in, line);
  EXPECT_EQ(line, "frame,step_ms,draw_ms");
  while (std::getline(in, line)) {
    ++lines;
    double step = -1, draw = -1;
    int frame = 0;
    // sscanf returns how many fields it converted, so 3 means that the whole row was read.
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf", &frame, &step, &draw), 3) << line;
    EXPECT_EQ(frame, lines);
    EXPECT_GT(draw, 0.0) << line;   // every frame was drawn
    EXPECT_GE(step, draw) << line;  // the step holds the drawing
  }
  // The loop checks nothing when there are no rows, so the count is what catches a file with only
  // a header.
  EXPECT_EQ(lines, 3);
}

}  // namespace
