// The window front end is a module of its own: a headless game never loads SDL, the program finds
// the module beside itself or where an install puts it, and a program whose module is missing or
// broken still plays headless and says plainly why it cannot open a window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModule = "libnimbora_window.so";
constexpr const char* kOffscreen = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";

class WindowModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef NIMBORA_DESKTOP
    GTEST_SKIP() << "built without the desktop front end";
#endif
    if (!fs::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program at " << test::ProgramPath();
  }

  std::string Options() const {
    return std::string(" --content ") + NIMBORA_CONTENT_DIR + " --data-dir " + (folder / "data").string();
  }

  // The program copied alone into bin/ of the test's folder, as an install without its module.
  fs::path CopyProgramAlone() const {
    const fs::path alone = folder / "bin" / "nimbora";
    fs::create_directories(alone.parent_path());
    fs::copy_file(test::ProgramPath(), alone);
    return alone;
  }

  fs::path BuiltModule() const {
    return fs::path(test::ProgramPath()).parent_path() / kModule;
  }

  test::TempFolder temp{"window-module"};
  fs::path folder = temp.path();
};

// LD_DEBUG=libs names every library the loader opens, the module among them when it is dlopened.
// A headless start loads neither the window's libraries nor the games server's HTTP and TLS ones.
TEST_F(WindowModuleTest, OnlyAWindowLoadsTheModuleAndSdl) {
  const test::ProgramResult headless = test::RunProgram("--headless --frames 3" + Options(), "LD_DEBUG=libs");
  ASSERT_EQ(headless.status, 0) << headless.output;
  for (const char* library : {"libSDL2", kModule, "libcpp-httplib", "libssl"})
    EXPECT_EQ(headless.output.find(library), std::string::npos) << library << " in\n" << headless.output;

  const test::ProgramResult window =
      test::RunProgram("--frames 3" + Options(), std::string("LD_DEBUG=libs ") + kOffscreen);
  ASSERT_EQ(window.status, 0) << window.output;
  EXPECT_NE(window.output.find(kModule), std::string::npos) << window.output;
  EXPECT_NE(window.output.find("libSDL2"), std::string::npos) << window.output;
}

TEST_F(WindowModuleTest, AnInstalledProgramFindsItsModuleInItsLibraryFolder) {
  const fs::path program = CopyProgramAlone();
  fs::create_directories(folder / "lib" / "nimbora");
  fs::copy_file(BuiltModule(), folder / "lib" / "nimbora" / kModule);

  const test::ProgramResult window =
      test::RunCommand(std::string(kOffscreen) + " " + program.string() + " --frames 3" + Options());
  EXPECT_EQ(window.status, 0) << window.output;
}

// What a window needs fails with the reason for each file tried; what needs none still works.
TEST_F(WindowModuleTest, WithoutAUsableModuleTheProgramPlaysHeadlessAndSaysWhy) {
  struct Case {
    const char* what;
    const char* moduleText;  // written beside the program as the module; nullptr: no file at all
    const char* reason;      // after "FILE: " for the module beside the program
  };
  const Case cases[] = {
      {"missing", nullptr, "not there"},
      {"not a library", "this is not a library\n", "file too short"},
  };
  const std::string commands[] = {
      " --frames 3",
      " content render-part \"The Great Canyon\" stage0_slalom --out " + (folder / "part.png").string()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "bin");
    const fs::path program = CopyProgramAlone();
    const fs::path beside = program.parent_path() / kModule;
    if (c.moduleText) std::ofstream(beside) << c.moduleText;

    const test::ProgramResult headless =
        test::RunCommand(program.string() + " --headless --frames 3" + Options());
    EXPECT_EQ(headless.status, 0) << headless.output;

    for (const std::string& command : commands) {
      SCOPED_TRACE(command);
      const test::ProgramResult run =
          test::RunCommand(std::string(kOffscreen) + " " + program.string() + Options() + command);
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_NE(run.output.find("cannot load the window front end (libnimbora_window.so)"), std::string::npos)
          << run.output;
      EXPECT_NE(run.output.find(beside.string() + ": "), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
      EXPECT_NE(run.output.find((folder / "lib" / "nimbora" / kModule).string() + ": not there"),
                std::string::npos)
          << run.output;
    }
    EXPECT_FALSE(fs::exists(folder / "part.png"));
  }
}

}  // namespace
