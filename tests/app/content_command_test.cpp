// "nimbora content check", run as a content author would run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kTestContent = std::string(NIMBORA_SOURCE_DIR) + "/tests/content";

class ContentCommandTest : public ::testing::Test {
 protected:
  // A skip here also keeps the test's body from running.
  void SetUp() override {
    if (!fs::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program at " << test::ProgramPath();
  }
};

}  // namespace

TEST_F(ContentCommandTest, SoundContentPassesWithASummary) {
  // The single quotes keep a path with spaces together as one argument.
  const test::ProgramResult result = test::RunProgram("content check --content '" + kTestContent + "'");
  EXPECT_EQ(result.status, 0) << result.output;
  // The counts are those of the test content, so adding a theme or a level part there means
  // changing this text.
  EXPECT_NE(result.output.find("content check: 1 theme, 36 level parts, 0 faults"), std::string::npos)
      << result.output;
}

TEST_F(ContentCommandTest, BrokenContentFailsAndNamesTheFileAndTheKey) {
  const test::TempFolder copy("check-cli");
  // The fault is planted in a copy, so the folder the other tests read stays sound.
  fs::copy(kTestContent, copy.path(), fs::copy_options::recursive);
  // Replaces one part with an object that has a length but no listOfLevelParts, which is the key
  // the report must name.
  copy.Write("levels/test/stage0_1.json", R"({"partLength": 30})");
  const test::ProgramResult result = test::RunProgram("content check --content '" + copy.string() + "'");
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find(copy.Path("levels/test/stage0_1.json") + ": listOfLevelParts: "),
            std::string::npos)
      << result.output;
  // The line break makes the match exact: "21 faults" contains "1 fault" too, but an "s" follows
  // it.
  EXPECT_NE(result.output.find("1 fault\n"), std::string::npos) << result.output;
}

TEST_F(ContentCommandTest, AFolderInPlaceOfAPartFileIsAFaultNamingIt) {
  const test::TempFolder copy("check-cli-folder");
  fs::copy(kTestContent, copy.path(), fs::copy_options::recursive);
  fs::remove(copy.Path("levels/test/stage0_1.json"));
  fs::create_directory(copy.Path("levels/test/stage0_1.json"));
  const test::ProgramResult result = test::RunProgram("content check --content '" + copy.string() + "'");
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find(copy.Path("levels/test/stage0_1.json") + " is a folder, not a file"),
            std::string::npos)
      << result.output;
}

TEST_F(ContentCommandTest, ValidateWantsEverySceneTheGameOpens) {
  const fs::path shipped = NIMBORA_CONTENT_DIR;
  const test::ProgramResult sound = test::RunProgram("--content '" + shipped.string() + "' content validate");
  EXPECT_EQ(sound.status, 0) << sound.output;
  EXPECT_NE(sound.output.find(" 0 faults"), std::string::npos) << sound.output;

  const test::TempFolder copy("validate-scenes");
  fs::copy(shipped, copy.path(), fs::copy_options::recursive);
  fs::remove(copy.Path("scenes/MainDive_new.json"));
  fs::remove(copy.Path("scenes/ShopDive_lite.json"));
  fs::remove(copy.Path("scenes/Start.json"));
  fs::create_directory(copy.Path("scenes/Start.json"));
  const test::ProgramResult broken = test::RunProgram("--content '" + copy.string() + "' content validate");
  EXPECT_EQ(broken.status, 1) << broken.output;
  for (const char* scene : {"'Start'", "'MainDive_new'", "'ShopDive_lite'"})
    EXPECT_NE(broken.output.find(scene), std::string::npos) << scene << "\n" << broken.output;
  EXPECT_NE(broken.output.find(copy.Path("scenes/Start.json") + " is a folder, not a scene file"),
            std::string::npos)
      << broken.output;
  EXPECT_NE(broken.output.find(" 3 faults"), std::string::npos) << broken.output;
}

TEST_F(ContentCommandTest, AMissingFolderIsRefused) {
  const test::ProgramResult result = test::RunProgram("content check --content /no/such/folder");
  EXPECT_NE(result.status, 0);
}
