/*
 * Checks the path rule for packaged content and the reading of manifest.json. The manifest tests
 * write JSON into a temporary content folder, load it from that folder's root, then examine either
 * the entries that come back or the ContentError that was thrown. The path rule is tested directly
 * and again through the manifest, where a bad package name or asset file must be blamed on its own
 * field.
 */
#include "engine/content/packages/package_manifest.h"

#include <gtest/gtest.h>

#include "engine/reflect/content_error.h"
#include "support/temp_content.h"

using namespace engine;

TEST(PackagePaths, StayInsideTheirFolder) {
  for (const char* good : {"characters/ad", "themes/The Great Canyon", "a/b/c.json", "x"})
    EXPECT_TRUE(IsValidPackagePath(good)) << good;
  // Between them these cover empty text and segments, outer slashes, dot segments, a backslash, a
  // leading dot, a colon and a control character.
  for (const char* bad :
       {"", "/abs", "a//b", "a/", "../up", "a/../b", "a/./b", "a\\b", ".hidden", "a/b:c", "a\nb"})
    EXPECT_FALSE(IsValidPackagePath(bad)) << bad;
}

TEST(PackageManifest, ReadsPackagesAndAssetsInOrder) {
  test::TempContent content;
  // The packages are not in alphabetical order, so a loader that sorted them by name would fail
  // the index checks below.
  content.Write("manifest.json", R"({"format": 1, "packages": [
    {"name": "themes/b", "assets": [{"name": "b", "type": "record", "file": "b.json"}]},
    {"name": "characters/a", "assets": [{"name": "a", "type": "template", "file": "sub/a.json"},
                                        {"name": "z", "type": "record", "file": "z.json"}]}]})");
  const PackageManifest manifest = PackageManifest::Load(content.root());
  ASSERT_EQ(manifest.packages.size(), 2u);
  EXPECT_EQ(manifest.packages[0].name, "themes/b");
  EXPECT_EQ(manifest.packages[1].name, "characters/a");
  const PackageAssetEntry* a = manifest.Find("characters/a")->FindAsset("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, PackageAssetKind::Template);
  EXPECT_EQ(a->file, "sub/a.json");
  EXPECT_EQ(manifest.packages[1].assets[1].name, "z");
}

TEST(PackageManifest, BrokenManifestNamesTheEntryAtFault) {
  test::TempContent content;
  struct Case {
    const char* text;
    // Empty when the manifest as a whole is at fault, the index form when the package has no
    // usable name, and otherwise the package's name.
    const char* object;
    const char* field;
  };
  const Case cases[] = {
      {R"([])", "", "format"},
      {R"({"format": 1})", "", "packages"},
      {R"({"format": 1, "packages": [], "extra": 0})", "", "extra"},
      {R"({"format": 1, "packages": [{"name": "../x", "assets": []}]})", "packages[0]", "name"},
      {R"({"format": 1, "packages": [{"name": "a", "assets": []}, {"name": "a", "assets": []}]})", "a",
       "name"},
      {R"({"format": 1, "packages": [{"name": "a"}]})", "a", "assets"},
      {R"({"format": 1, "packages": [{"name": "a", "assets": [{"name": "x", "type": "sound", "file": "x"}]}]})",
       "a", "type"},
      {R"({"format": 1, "packages": [{"name": "a", "assets": [{"name": "x", "type": "record", "file": "../../x"}]}]})",
       "a", "file"},
      {R"({"format": 1, "packages": [{"name": "a", "assets": [{"name": "x", "type": "record", "file": "x"},
                                                             {"name": "x", "type": "record", "file": "y"}]}]})",
       "a", "assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    content.Write("manifest.json", c.text);
    try {
      PackageManifest::Load(content.root());
      // The expectations sit in the catch block, so without this a manifest that loads would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), content.root() + "/manifest.json");
      EXPECT_EQ(e.objectPath(), c.object);
      EXPECT_EQ(e.field(), c.field);
    }
  }
}
