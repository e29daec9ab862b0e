// The windowed game opening at the size the player left it, run as a user would run it on a
// machine with no screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/png_decoder.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One test may start the program several times on the same data folder, which is how a setting can
// last from one run to the next.
class RememberedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef NIMBORA_DESKTOP
    GTEST_SKIP() << "built without the desktop front end";
#endif
    if (!fs::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program at " << test::ProgramPath();
    // The folder has to exist before the first run, because the tests put a settings file into it.
    fs::create_directories(data);
  }

  // The size of the last frame of a short windowed run with these extra arguments.
  std::pair<int, int> PictureSize(const std::string& arguments) {
    const std::string shot = (folder / "shot.png").string();
    // Without this, a run that saved no picture would be measured by the one left from the run
    // before.
    fs::remove(shot);
    const test::ProgramResult run =
        test::RunProgram("--frames 3 --screenshot " + shot + " --data-dir " + data.string() + " " + arguments,
                         "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software");
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::DecodedImage image;
    std::string error;
    EXPECT_TRUE(engine::DecodePng(bytes, image, error)) << error;
    return {image.width, image.height};
  }

  test::TempFolder temp{"remembered-window"};
  // The order matters: folder reads temp, and data reads folder.
  fs::path folder = temp.path();
  fs::path data = folder / "data";
};

TEST_F(RememberedWindowTest, TheWindowOpensAtTheRememberedSizeUnlessTheCommandLineGivesOne) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the program reads it.
  std::ofstream(data / "Nimbora.settings.json")
      << R"({"window": {"fullscreen": false, "width": 300, "height": 500}})";
  EXPECT_EQ(PictureSize(""), std::make_pair(300, 500));
  EXPECT_EQ(PictureSize("--window 240x400"), std::make_pair(240, 400));
  EXPECT_EQ(PictureSize(""), std::make_pair(300, 500)) << "a size given once is not remembered";
}

TEST_F(RememberedWindowTest, ADamagedSettingsFileIsSetAsideAndTheGameStillOpens) {
  // The JSON breaks off after the key, so it cannot be parsed and the window opens at 540 by 960
  // instead.
  std::ofstream(data / "Nimbora.settings.json") << "{\"window\": ";
  EXPECT_EQ(PictureSize(""), std::make_pair(540, 960));
  bool setAside = false;
  // The name of the file set aside has an ending that is not known here, so only its beginning is
  // compared; rfind from position 0 matches nowhere but at the start.
  for (const auto& entry : fs::directory_iterator(data))
    setAside = setAside || entry.path().filename().string().rfind("Nimbora.settings.json.damaged-", 0) == 0;
  EXPECT_TRUE(setAside);
}

}  // namespace
