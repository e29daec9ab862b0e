// What the game does at start with the player's files in its data folder, run as a user would
// run it: things that are not files in their place, and what killed saves left behind.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST_F(StartUpFilesTest, TemporaryFilesOfKilledSavesAreRemovedAndOnlyThey) {
  const std::string leftovers[] = {"Nimbora.sav.tmp-a1B2c3", "Nimbora.sav.tmp-QwErTy",
                                   "leaderboards.json.tmp-000000"};
  const std::string kept[] = {"Nimbora.sav.damaged-20260101T000000Z", "Nimbora.sav.tmp-notmine",
                              "notes.tmp-a1B2c3"};
  for (const std::string& name : leftovers) data.Write(name, "half a save");
  for (const std::string& name : kept) data.Write(name, "keep");
  // A save still being written by another game: its writer holds the temporary file's lock.
  data.Write("Nimbora.sav.tmp-LiVe01", "being written");
  const int live = ::open(Path("Nimbora.sav.tmp-LiVe01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  const test::ProgramResult run = Start();
  ::close(live);
  ASSERT_EQ(run.status, 0) << run.output;
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
  EXPECT_TRUE(std::filesystem::exists(Path("Nimbora.sav.tmp-LiVe01")));
  EXPECT_TRUE(std::filesystem::exists(Path("Nimbora.sav")));
  EXPECT_NE(run.output.find("Removed 2 temporary files left beside " + Path("Nimbora.sav")),
            std::string::npos)
      << run.output;
}
