#include "engine/files/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/named_pipe.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;

struct NotAFile {
  const char* name;
  std::string path;  // empty: made in the test's folder by make
  void (*make)(const std::string& path);
  const char* kind;
};

}  // namespace

TEST(ReadFileBytesTest, RefusesAnythingButARegularFileWithoutWaitingOnIt) {
  const test::TempFolder temp("file-io");
  const NotAFile cases[] = {
      {"named pipe", "", test::MakeNamedPipe, "a named pipe (FIFO)"},
      {"folder", "", [](const std::string& path) { std::filesystem::create_directory(path); }, "a folder"},
      {"device", "/dev/null", nullptr, "a character device"},
  };
  for (const NotAFile& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.path.empty() ? temp.Path(c.name) : c.path;
    if (c.make) c.make(path);
    std::string error;
    const bool finished = test::FinishesWithin(10s, path, [&] {
      try {
        engine::ReadFileBytes(path, 1024);
      } catch (const engine::FileError& e) {
        error = e.what();
      }
    });
    ASSERT_TRUE(finished) << "the reader waited on the " << c.name;
    EXPECT_EQ(error, "Cannot read " + path + ": it is " + c.kind + ", not a regular file");
  }
}

TEST(ReadFileBytesTest, ReadsAFileAtTheLimitAndRefusesOneAboveIt) {
  const test::TempFolder temp("file-io");
  temp.Write("eight", "12345678");
  EXPECT_EQ(engine::ReadFileBytes(temp.Path("eight"), 8).size(), 8u);
  std::string error;
  try {
    engine::ReadFileBytes(temp.Path("eight"), 7);
  } catch (const engine::FileError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "File " + temp.Path("eight") + " is larger than 7 bytes");
}
