// The content hash names what the game plays: any change to a file the game reads changes it,
// the authors' notes do not.

#include "app/content_hash.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace {

TEST(ContentHashTest, ChangesWithEveryFileTheGameReadsAndNotWithNotes) {
  test::TempFolder folder("content-hash");
  folder.Write("game.json", "{}");
  folder.Write("themes/sky.json", "{\"a\": 1}");
  folder.Write("FORMAT.md", "notes");
  const std::string first = app::ContentHash(folder.string());
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(app::ContentHash(folder.string()), first);

  folder.Write("FORMAT.md", "other notes");
  EXPECT_EQ(app::ContentHash(folder.string()), first) << "a note changed the hash";

  const struct {
    const char* why;
    const char* file;
    const char* bytes;
  } changes[] = {
      {"a changed byte", "themes/sky.json", "{\"a\": 2}"},
      {"an added file", "themes/sea.json", "{}"},
  };
  std::string before = first;
  for (const auto& change : changes) {
    folder.Write(change.file, change.bytes);
    const std::string after = app::ContentHash(folder.string());
    EXPECT_NE(after, before) << change.why;
    before = after;
  }
  std::filesystem::rename(folder.Path("themes/sea.json"), folder.Path("themes/sea2.json"));
  EXPECT_NE(app::ContentHash(folder.string()), before) << "a renamed file";
}

TEST(ContentHashTest, BytesMovedFromOneFileToTheNextChangeIt) {
  test::TempFolder folder("content-hash");
  folder.Write("a.json", "12");
  folder.Write("b.json", "3");
  const std::string first = app::ContentHash(folder.string());
  folder.Write("a.json", "1");
  folder.Write("b.json", "23");
  EXPECT_NE(app::ContentHash(folder.string()), first);
}

}  // namespace
