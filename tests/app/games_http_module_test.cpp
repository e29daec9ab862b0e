// The games server's requests go through a module loaded at the first one: a session that posts
// loads it, and a program without it says why and keeps the run for a later post.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(GamesHttpModuleTest, APostLoadsTheModuleOrSaysWhyNotAndKeepsTheRun) {
#ifndef NIMBORA_SERVER
  GTEST_SKIP() << "built without the games server";
#endif
  if (!fs::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program at " << test::ProgramPath();
  const test::TempFolder temp{"games-http"};
  const fs::path alone = temp.path() / "bin" / "nimbora";
  fs::create_directories(alone.parent_path());
  fs::copy_file(test::ProgramPath(), alone);

  struct Case {
    std::string program;
    std::string says;  // on the error stream, about the post
  };
  const Case cases[] = {
      {test::ProgramPath(), "the games server cannot be reached"},
      {alone.string(),
       "cannot load the games server's connection (libnimbora_games_http.so); without it the game plays on "
       "its "
       "own boards and keeps its posts for later. Tried:\n  " +
           (alone.parent_path() / "libnimbora_games_http.so").string() + ": not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const fs::path data = temp.path() / "data";
    fs::remove_all(data);
    // Nothing listens on port 1 of this machine.
    const test::ProgramResult run = test::RunCommand(
        "LD_DEBUG=libs " + c.program +
        " --headless --autopilot --runs 1 --run-seconds 1 --seed 3 --content " + NIMBORA_CONTENT_DIR +
        " --data-dir " + data.string() + " --games-server http://127.0.0.1:1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("0 scores accepted, 0 refused, 1 waiting to be posted"), std::string::npos)
        << run.output;
    const bool loaded =
        run.output.find(
            "calling init: " +
            (fs::path(test::ProgramPath()).parent_path() / "libnimbora_games_http.so").string()) !=
        std::string::npos;
    EXPECT_EQ(loaded, c.program == test::ProgramPath()) << run.output;
  }
}

}  // namespace
