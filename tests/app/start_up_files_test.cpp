// What the game does at start with the player's files in its data folder, run as a user would
// run it: things that are not files in their place.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/named_pipe.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

class StartUpFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program";
  }
  // Far past the frames the start needs: a start that waits on a file is stopped and fails.
  test::ProgramResult Start() const {
    return test::RunProgram("--headless --frames 120 --device-id start-up --data-dir " + data.string(),
                            "timeout 60");
  }
  std::string Path(const std::string& name) const { return data.Path(name); }

  const test::TempFolder data{"start-up"};
};

constexpr const char* kPlayerFiles[] = {"Nimbora.sav", "Nimbora.settings.json", "leaderboards.json"};

}  // namespace

TEST_F(StartUpFilesTest, NamedPipesInPlaceOfThePlayersFilesAreNamedAndLeftAlone) {
  for (const char* name : kPlayerFiles) test::MakeNamedPipe(Path(name));
  const test::ProgramResult run = Start();
  ASSERT_EQ(run.status, 0) << "124: the start waited on a pipe\n" << run.output;
  const std::string pipe = ": it is a named pipe (FIFO), not a regular file";
  EXPECT_NE(run.output.find("The save file " + Path("Nimbora.sav") + " cannot be read (Cannot read " +
                            Path("Nimbora.sav") + pipe + "); it is left where it is"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Leaderboards unavailable: Cannot read " + Path("leaderboards.json") + pipe),
            std::string::npos)
      << run.output;
  for (const char* name : kPlayerFiles) {
    struct stat info {};
    ASSERT_EQ(::stat(Path(name).c_str(), &info), 0) << name;
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << name << " was replaced";
  }
}
