// The fuzz targets' corpus replays, as the suite runs them, leave nothing behind in the
// temporary directory.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/temp_folder.h"

TEST(CorpusReplayTest, EveryTargetLeavesTheTemporaryDirectoryAsItFoundIt) {
  const std::filesystem::path programs = std::filesystem::path(test::ProgramPath()).parent_path();
  const std::filesystem::path corpora = std::filesystem::path(NIMBORA_SOURCE_DIR) / "fuzz" / "corpus";
  int targets = 0;
  for (const auto& corpus : std::filesystem::directory_iterator(corpora)) {
    const std::string target = corpus.path().filename().string();
    SCOPED_TRACE(target);
    const std::filesystem::path program = programs / (target + "_replay");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const test::TempFolder temporary("corpus-tmp");
    const test::ProgramResult replay = test::RunCommand(
        "TMPDIR='" + temporary.string() + "' '" + program.string() + "' '" + corpus.path().string() + "'");
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()))
        << std::filesystem::directory_iterator(temporary.path())->path();
    ++targets;
  }
  EXPECT_GT(targets, 0) << "no corpus in " << corpora;
}
