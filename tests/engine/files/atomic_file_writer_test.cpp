#include "engine/files/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/file_io.h"
#include "support/temp_folder.h"

using engine::AtomicFileWriter;
using engine::FileWriteStep;

namespace {

class AtomicFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { path = folder + "/file.bin"; }
  // The hook is static and so shared by all writers; left in place, it would reach into later
  // tests.
  void TearDown() override { AtomicFileWriter::SetStepHook({}); }

  void Write(std::string_view text) {
    AtomicFileWriter file(path);
    file.Write(text);
    file.Commit();
  }
  std::string Content() const {
    const std::vector<uint8_t> bytes = engine::ReadFileBytes(path, 1024);
    return std::string(bytes.begin(), bytes.end());
  }
  size_t EntryCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  // Must stand before folder, which is initialised from it.
  test::TempFolder temp{"atomic"};
  std::string folder = temp.string();
  std::string path;
};

}  // namespace

TEST_F(AtomicFileWriterTest, CommitReplacesTheFileAndCreatesMissingFolders) {
  path = folder + "/new/deeper/file.bin";
  Write("first");
  Write("second");
  EXPECT_EQ(Content(), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "/new/deeper"), {}), 1);
}

TEST_F(AtomicFileWriterTest, WriterDroppedBeforeCommitLeavesTheOldFileAndNoTemporary) {
  Write("old");
  {
    // The inner scope ends the writer's life without a Commit, so its destructor has to clean up.
    AtomicFileWriter file(path);
    file.Write(std::string_view("half of the new"));
  }
  EXPECT_EQ(Content(), "old");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileWriterTest, FailureAtAnyStepKeepsOneWholeFile) {
  const FileWriteStep steps[] = {
      FileWriteStep::CreateTemporary, FileWriteStep::Write,  FileWriteStep::Flush,     FileWriteStep::Sync,
      FileWriteStep::Close,           FileWriteStep::Rename, FileWriteStep::SyncFolder};
  for (const FileWriteStep failing : steps) {
    Write("old");
    AtomicFileWriter::SetStepHook([failing](FileWriteStep step) {
      if (step == failing) throw engine::FileError("injected failure");
    });
    // The exception passes through Write, so the writer is destroyed on the way out and must
    // remove its temporary file.
    EXPECT_THROW(Write("new"), engine::FileError) << ToString(failing);
    // Cleared before the next round, whose Write("old") has to succeed.
    AtomicFileWriter::SetStepHook({});
    // Only the last step comes after the rename: the new file is then already in place.
    EXPECT_EQ(Content(), failing == FileWriteStep::SyncFolder ? "new" : "old") << ToString(failing);
    EXPECT_EQ(EntryCount(), 1u) << ToString(failing);
  }
}

TEST(MoveAsideTest, KeepsTheBytesUnderANewNameAndNeverReusesOne) {
  const test::TempFolder folder("aside");
  const std::string path = folder.Path("save");
  std::vector<std::string> asides;
  // Each round writes the same path again, since MoveAside has just taken the file away. The
  // second move uses the same label, so the part after "damaged-" has to differ.
  for (const char* content : {"one", "two"}) {
    AtomicFileWriter file(path);
    file.Write(std::string_view(content));
    file.Commit();
    asides.push_back(engine::MoveAside(path, "damaged"));
    EXPECT_FALSE(engine::FileExists(path));
    EXPECT_TRUE(asides.back().starts_with(path + ".damaged-")) << asides.back();
  }
  EXPECT_NE(asides[0], asides[1]);
  const std::vector<uint8_t> first = engine::ReadFileBytes(asides[0], 16);
  EXPECT_EQ(std::string(first.begin(), first.end()), "one");
  // The last round already moved the file, so there is nothing left at this path and the call has
  // to fail.
  EXPECT_THROW(engine::MoveAside(path, "damaged"), engine::FileError);
}

TEST_F(AtomicFileWriterTest, LeftoversOfKilledWritersAreRemovedAndNothingElse) {
  Write("current");
  const std::string leftovers[] = {"file.bin.tmp-a1B2c3", "file.bin.tmp-ZZZZZZ"};
  // The file itself, names that are not six letters or digits after the mark, other files'
  // temporary files and a damaged file set aside.
  const std::string kept[] = {"file.bin",
                              "file.bin.tmp-abc",
                              "file.bin.tmp-abc-de",
                              "file.bin.tmp-abcdefg",
                              "other.bin.tmp-a1B2c3",
                              "xfile.bin.tmp-a1B2c3",
                              "file.bin.damaged-20260101T000000Z"};
  for (const std::string& name : leftovers) std::ofstream(folder + "/" + name) << "half";
  for (const std::string& name : kept)
    if (name != "file.bin") std::ofstream(folder + "/" + name) << "keep";
  std::filesystem::create_directory(folder + "/file.bin.tmp-folder");
  // A writer still at work, here or in another process, holds its temporary file.
  AtomicFileWriter live(path);
  live.Write(std::string_view("newer"));

  EXPECT_EQ(AtomicFileWriter::RemoveAbandonedTemporaryFiles(path), 2);
  for (const std::string& name : leftovers)
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/file.bin.tmp-folder"));
  live.Commit();
  EXPECT_EQ(Content(), "newer");
  EXPECT_EQ(AtomicFileWriter::RemoveAbandonedTemporaryFiles(path), 0);
}

TEST(LinkAsideTest, KeepsTheFileInPlaceUnderASecondName) {
  const test::TempFolder folder("aside");
  const std::string path = folder.Path("save");
  folder.Write("save", "old");
  const std::string aside = engine::LinkAside(path, "replaced");
  EXPECT_TRUE(aside.starts_with(path + ".replaced-")) << aside;
  EXPECT_NE(engine::LinkAside(path, "replaced"), aside) << "a name in use is never taken";
  AtomicFileWriter file(path);
  file.Write(std::string_view("new"));
  file.Commit();
  const std::vector<uint8_t> old = engine::ReadFileBytes(aside, 16);
  EXPECT_EQ(std::string(old.begin(), old.end()), "old");
}
