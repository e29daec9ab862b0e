// The "save" commands of the nimbora program, run as a user would run them.

#include <gtest/gtest.h>

#include <unistd.h>
#include "support/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/data/save_folder_fixture.h"
#include "game/framework/encrypted_container.h"

namespace {

using test::ProgramPath;
using test::RunProgram;
using Result = test::ProgramResult;

class SaveCommandTest : public SaveFolderTest {
 protected:
  // The base class sets up first. A skip raised in SetUp keeps the test body from running, so a
  // build without the program does not count as a failure.
  void SetUp() override {
    SaveFolderTest::SetUp();
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "no nimbora program at " << ProgramPath();
  }
  // Points a command at the test's own folder and fixes the device identity. Commands sharing the
  // default device can read each other's saves; passing another name makes the save a foreign one.
  std::string Options(const std::string& device = "cli-device") const {
    return "--data-dir " + folder + " --device-id " + device;
  }
};

}  // namespace

TEST_F(SaveCommandTest, NewWritesAFirstStartSaveThatInspectPrints) {
  const Result made = RunProgram("save new " + Options());
  EXPECT_EQ(made.status, 0) << made.output;
  EXPECT_EQ(made.output, "Wrote a new save to " + SavePath() + "\n");

  const Result shown = RunProgram("save inspect " + Options());
  ASSERT_EQ(shown.status, 0) << shown.output;
  const auto record = nlohmann::ordered_json::parse(shown.output);
  EXPECT_EQ(record["characters"], nlohmann::ordered_json::array({"Ad"}));
  EXPECT_EQ(record["themes"], nlohmann::ordered_json::array({"The Great Canyon"}));
  EXPECT_EQ(record["usedAccessory"], -1);
  EXPECT_EQ(record["dictionary"]["challangesData"].size(), 2u);
  EXPECT_EQ(record["settingsData"]["accelerometerSens"], 85.0);
  // Parsing drops white space, so the indentation has to be looked for in the raw output.
  EXPECT_NE(shown.output.find("\n  \"premium\": 0,\n"), std::string::npos) << "indented";

  // The file is the device's: the engine reads it as that device too.
  engine::Device::SetUniqueIdentifier("cli-device");
  // This reads the file in the test's own process, after another process wrote it. The identifier
  // has to be set beforehand, since a save does not decrypt under a different device.
  PlayerDataDive::Create();
  EXPECT_EQ(PlayerDataDive::Instance()->characters(), std::vector<std::string>{"Ad"});
}

TEST_F(SaveCommandTest, NewKeepsAnExistingSaveUnlessToldToSetItAside) {
  ASSERT_EQ(RunProgram("save new " + Options()).status, 0);
  // The raw bytes are kept so that the refusal can be shown to leave the file untouched, and the
  // replacement to preserve the old save exactly.
  const std::vector<uint8_t> first = ReadBytes(SavePath());
  const Result refused = RunProgram("save new " + Options());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("A save file already exists at " + SavePath()), std::string::npos);
  EXPECT_EQ(ReadBytes(SavePath()), first);

  const Result replaced = RunProgram("save new --replace " + Options());
  EXPECT_EQ(replaced.status, 0) << replaced.output;
  const std::vector<std::string> entries = FolderEntries();
  // The count is asserted before indexing. The set-aside copy is expected second, as its name is
  // the save's own name with a suffix.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[1].starts_with("Nimbora.sav.replaced-"));
  EXPECT_EQ(ReadBytes(folder + "/" + entries[1]), first);
}

TEST_F(SaveCommandTest, ReplacingOnAFullDiskKeepsTheOldSaveCurrent) {
  ASSERT_EQ(RunProgram("save new " + Options()).status, 0);
  const std::vector<uint8_t> old = ReadBytes(SavePath());
  // A file size limit of nothing makes every write fail as a full disk does, even for root;
  // the signal it raises is ignored so that the write reports the error instead.
  const Result failed = RunProgram("save new --replace " + Options(), "trap '' XFSZ; ulimit -f 0;");
  EXPECT_EQ(failed.status, 1) << failed.output;
  EXPECT_NE(failed.output.find("Could not write a new save to " + SavePath()), std::string::npos)
      << failed.output;
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Nimbora.sav"});
  EXPECT_EQ(ReadBytes(SavePath()), old);
}

TEST_F(SaveCommandTest, InspectSaysWhyItCannotRead) {
  const Result none = RunProgram("save inspect " + Options());
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.output, "No save file at " + SavePath() + "\n");

  // A save must exist first, or the next command would stop at the missing file and never reach
  // decryption.
  ASSERT_EQ(RunProgram("save new " + Options()).status, 0);
  const Result foreign = RunProgram("save inspect " + Options("other-device"));
  EXPECT_EQ(foreign.status, 1);
  EXPECT_EQ(foreign.output,
            "Cannot read the save file " + SavePath() +
                ": The save cannot be decrypted: it was written on another device or with another "
                "key, or it is damaged\n");
  // Inspecting never changes the folder.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Nimbora.sav"});
}

TEST_F(SaveCommandTest, InspectRefusesASaveNestedTooDeepAndAFolderInItsPlace) {
  engine::Device::SetUniqueIdentifier("cli-device");
  {
    const size_t deep = 200000;
    auto writer = RuraDARizoravor::Data::encrypted_container::OpenWriter(SavePath());
    writer->Write("{\"coins\":" + std::string(deep, '[') + std::string(deep, ']') + "}");
    writer->Close();
  }
  const Result deep = RunProgram("save inspect " + Options());
  EXPECT_EQ(deep.status, 1);
  EXPECT_EQ(deep.output,
            "Cannot read the save file " + SavePath() +
                ": The save nests objects and lists deeper than 16 levels; a save record is only "
                "a few levels deep\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Nimbora.sav"});

  std::filesystem::remove(SavePath());
  std::filesystem::create_directory(SavePath());
  const Result folderInstead = RunProgram("save inspect " + Options());
  EXPECT_EQ(folderInstead.status, 1);
  EXPECT_EQ(folderInstead.output, "Cannot read the save file " + SavePath() + ": Cannot read " + SavePath() +
                                      ": it is a folder, not a regular file\n");
}
