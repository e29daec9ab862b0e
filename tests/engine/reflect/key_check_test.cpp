/*
 * Checks that the content readers report an unknown key alike: through a ContentError naming the
 * file, the path inside it, the key and the allowed keys. A table pairs a small JSON text with the
 * reader that loads it, and one parameterised test writes the text to a temporary folder, runs the
 * reader and compares the parts of the error. The last test calls CheckKeys directly for the
 * nested path and the empty list.
 */
#include "engine/reflect/key_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/content/asset_file.h"
#include "engine/content/game_config.h"
#include "engine/content/packages/package_manifest.h"
#include "engine/render/sprite.h"
#include "engine/services/services_config.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

// Every reader of content reports a key it does not know the same way.
struct UnknownKeyCase {
  const char* label;
  const char* file;  // written into the content folder
  const char* text;
  // Runs the reader. The sprite and animator entries ignore the folder and load by asset name, so
  // their file has to be in place in the live TempContent before the call.
  std::function<void(const test::TempContent&)> load;
  // For the manifest this is the name of the package, and it stays empty for keys outside a
  // package.
  const char* objectPath;
  const char* field;
  const char* problem;
};

// A text holds one unknown key, so there is no doubt which is reported. The scene.json given to
// the asset contexts is the referring file; the error must name the asset's own file instead.
const UnknownKeyCase kCases[] = {
    {"game settings", "game.json", R"({"startScene": "Start", "headlesFrameLimit": 5})",
     [](const test::TempContent& c) { GameConfig::Load(c.root()); }, "", "headlesFrameLimit",
     "unknown key 'headlesFrameLimit' (allowed: startScene, headlessFrameLimit)"},
    {"services", "services.json", R"({"packagePlatform": "linux", "leaderbords": {}})",
     [](const test::TempContent& c) { ServicesConfig::Load(c.root()); }, "", "leaderbords",
     "unknown key 'leaderbords' (allowed: packagePlatform, leaderboards)"},
    {"manifest", "packs/manifest.json", R"({"format": 1, "packages": [], "extra": 0})",
     [](const test::TempContent& c) { PackageManifest::Load(c.Path("packs")); }, "", "extra",
     "unknown key 'extra' (allowed: format, packages)"},
    {"manifest package", "packs/manifest.json",
     R"({"format": 1, "packages": [{"name": "Shop", "assets": [], "size": 2}]})",
     [](const test::TempContent& c) { PackageManifest::Load(c.Path("packs")); }, "Shop", "size",
     "unknown key 'size' (allowed: name, assets)"},
    {"manifest asset", "packs/manifest.json",
     R"({"format": 1, "packages": [{"name": "Shop", "assets": [{"name": "A", "type": "record", "file": "a.json", "kind": 1}]}]})",
     [](const test::TempContent& c) { PackageManifest::Load(c.Path("packs")); }, "Shop", "kind",
     "unknown key 'kind' (allowed: name, type, file)"},
    {"sprite", "sprites/dot.json", R"({"size": [1, 1], "shapes": [], "colour": "#fff"})",
     [](const test::TempContent&) {
       AssetFileContext ctx("scene.json");
       Sprite::FromContent("dot", ctx);
     },
     "", "colour", "unknown key 'colour' (allowed: size, pivot, shapes, image, pixelsPerUnit)"},
    {"animator controller", "animators/pose.json", R"({"states": [], "parameter": []})",
     [](const test::TempContent&) {
       AssetFileContext ctx("scene.json");
       AnimatorController::FromContent("pose", ctx);
     },
     "", "parameter", "unknown key 'parameter' (allowed: parameters, states, defaultState, anyState)"},
};

class UnknownKeys : public ::testing::TestWithParam<UnknownKeyCase> {};

}  // namespace

TEST_P(UnknownKeys, NameTheFileThePathTheKeyAndWhatIsAllowed) {
  const UnknownKeyCase& c = GetParam();
  test::TempContent content;
  content.Write(c.file, c.text);
  try {
    c.load(content);
    // FAIL returns from the test, so reaching it is not mistaken for the error caught below.
    FAIL() << c.label << ": no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), content.Path(c.file)) << c.label;
    EXPECT_EQ(e.objectPath(), c.objectPath) << c.label;
    EXPECT_EQ(e.field(), c.field) << c.label;
    EXPECT_EQ(e.problem(), c.problem) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, UnknownKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UnknownKeyCase>& info) {
                           std::string name = info.param.label;
                           // Test names allow no spaces. The cast is needed because isalnum is
                           // undefined for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(KeyCheck, AcceptsEveryAllowedKeyAndNamesTheNestedPath) {
  const nlohmann::json object = {{"a", 1}, {"b", 2}};
  // c is allowed but absent, which is no error: the list says what may appear, not what must.
  EXPECT_NO_THROW(CheckKeys(object, {"a", "b", "c"}, "f.json", "Root"));
  try {
    CheckKeys(object, {"a"}, "f.json", "Root", "list[2]");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "f.json: object 'Root', field 'list[2].b': unknown key 'b' (allowed: a)");
  }
  try {
    // Both keys are unknown here, and the first in key order, a, is the one reported.
    CheckKeys(object, {}, "f.json", "");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.problem(), "unknown key 'a' (nothing is allowed here)");
  }
}
