/*
 * Checks which content folder a program picks. The first test lays out an install prefix, with the
 * program's path under bin and the content under share, and adds to it step by step; the built-in
 * folder must win until game.json is there. The second asks the running test program for its own
 * path.
 */
#include "app/cli/content_location.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

TEST(ContentLocation, AnInstalledProgramFindsTheContentBesideItselfElseTheBuiltInFolder) {
  test::TempFolder prefix("install");
  // Only a path: no program file is written there.
  const std::filesystem::path executable = prefix.path() / "bin" / "nimbora";
  const std::filesystem::path installed = prefix.path() / "share" / "nimbora" / "content";
  const std::filesystem::path builtIn = "/source/content";

  EXPECT_EQ(app::FindContent(executable, builtIn), builtIn) << "nothing installed yet";
  std::filesystem::create_directories(installed);
  EXPECT_EQ(app::FindContent(executable, builtIn), builtIn) << "an empty folder is no content";
  prefix.Write("share/nimbora/content/game.json", "{}");
  EXPECT_EQ(app::FindContent(executable, builtIn), installed);
  EXPECT_EQ(app::FindContent({}, builtIn), builtIn) << "the program's own path was not known";
}

TEST(ContentLocation, TheRunningProgramKnowsItsOwnFile) {
  const std::filesystem::path self = app::RunningExecutable();
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(self));
}

}  // namespace
