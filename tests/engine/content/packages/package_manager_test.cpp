/*
 * Runs the package manager over a small set of packages written to a temporary folder. The calls
 * must come in order: set the base location, initialise to read the manifest, then request assets.
 * Initialisation and loads return operations that finish only as the engine steps frames, so the
 * tests step and then look at isDone, failed, error and asset. They cover both kinds of asset,
 * template and record, the frames each step takes, and the exact text of every refusal.
 */
#include "engine/content/packages/package_manager.h"

#include <gtest/gtest.h>

#include "engine/content/routine_host.h"
#include "engine/content/test_components.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_registry.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

struct ThemeRecord {
  std::string themeName;
  int cost = 0;
  Ref<SceneObject> sky;
  // The strings are the keys looked up in the record's file. LoadRecord goes through this list, so
  // a member left out here would keep its default.
  static void Reflect(TypeBuilder<ThemeRecord>& t) {
    t.Field("themeName", &ThemeRecord::themeName)
        .Field("cost", &ThemeRecord::cost)
        .Field("sky", &ThemeRecord::sky);
  }
};

// Packaged content under <content>/AssetBundles/Linux/ with two characters and a theme, listed
// out of alphabetical order.
class PackageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each asset's file is relative to a folder named after its package, so bo.json belongs in
    // characters/Bo/. The asset "missing" names gone.json, which is deliberately not written
    // below, and "broken" gets text where a whole number is expected.
    Bundle("manifest.json", R"({"format": 1, "packages": [
      {"name": "themes/Canyon", "assets": [{"name": "themes/Canyon", "type": "record", "file": "canyon.json"}]},
      {"name": "characters/Bo", "assets": [{"name": "characters/Bo", "type": "template", "file": "bo.json"},
                                           {"name": "missing", "type": "record", "file": "gone.json"},
                                           {"name": "broken", "type": "template", "file": "broken.json"}]},
      {"name": "characters/Ad", "assets": [{"name": "characters/Ad", "type": "template", "file": "ad.json"}]}
    ]})");
    Bundle("themes/Canyon/canyon.json", R"({"themeName": "The Great Canyon", "cost": 250, "sky": "@Sky"})");
    Bundle("characters/Bo/bo.json", R"({"name": "Bo", "components": [{"type": "test.Holder",
      "fields": {"count": 7, "target": "Bo/Hat"}}], "children": [{"name": "Hat"}]})");
    Bundle("characters/Bo/broken.json", R"({"name": "Broken", "components": [{"type": "test.Holder",
      "fields": {"count": "seven"}}]})");
    Bundle("characters/Ad/ad.json", R"({"name": "Ad"})");
    content.Template("Sky", R"({"name": "Sky"})");
    // The manager is shared by the whole process and one test points it at another folder, so the
    // location is set anew for each test, after the temporary folder exists.
    manager().SetBaseLocation(PackageManager::DefaultBaseLocation());
  }

  PackageManager& manager() { return PackageManager::Get(); }
  void Bundle(const std::string& relative, const std::string& text) {
    content.Write("AssetBundles/Linux/" + relative, text);
  }
  // A failed ASSERT leaves only this helper and not the test that called it; the test goes on with
  // its failure recorded.
  void Initialize() {
    auto init = manager().Initialize();
    engine.Step(0.016f);
    ASSERT_TRUE(init->isDone());
    ASSERT_FALSE(init->failed()) << init->error();
  }
  // Steps until the load is done, but at most five frames, so a load that never finishes fails the
  // test and does not hang it. The result may be a failed operation, so callers check failed()
  // before using the asset.
  std::shared_ptr<AssetLoadOperation> LoadNow(const char* package, const char* asset) {
    auto load = manager().LoadAssetAsync(package, asset);
    for (int i = 0; i < 5 && !load->isDone(); ++i) engine.Step(0.016f);
    EXPECT_TRUE(load->isDone());
    return load;
  }

  // Declared before the engine so that it is built first and destroyed last: the engine must find
  // the folder at its start and may still need it while shutting down.
  test::TempContent content;
  Engine engine;
};

// The start-up pattern: a routine initialises the manager, then loads every character package's
// asset of the same name, one after the other, waiting for each.
Routine LoadCharacters(std::vector<std::string>* loaded, bool* finished) {
  PackageManager& manager = PackageManager::Get();
  manager.SetBaseLocation(PackageManager::DefaultBaseLocation());
  std::shared_ptr<PackageOperation> init = manager.Initialize();
  auto manifestRead = [init] { return init->isDone(); };  // named: it owns a capture
  co_await WaitUntil(manifestRead);
  for (const std::string& name : manager.GetAllPackageNames()) {
    // rfind with start 0 can match only at the beginning, so this tests for a prefix without
    // searching the rest of the name. It skips themes/Canyon.
    if (name.rfind("characters/", 0) != 0) continue;
    std::shared_ptr<AssetLoadOperation> load = manager.LoadAssetAsync(name, name);
    auto assetLoaded = [load] { return load->isDone(); };
    co_await WaitUntil(assetLoaded);
    // A failed load has no asset and a record has no template root; either is passed over without
    // stopping the routine.
    if (load->asset() && load->asset()->templateRoot())
      loaded->push_back(load->asset()->templateRoot()->name());
  }
  *finished = true;
}

}  // namespace

TEST_F(PackageManagerTest, RoutineLoadsPackagesInManifestOrderOverFrames) {
  std::vector<std::string> loaded;
  bool finished = false;
  RoutineHost::Instance().StartRoutine(LoadCharacters(&loaded, &finished));
  int frames = 0;
  // The frame limit ends the loop if the routine gets stuck and never sets the flag.
  while (!finished && frames < 20) {
    engine.Step(0.016f);
    ++frames;
  }
  ASSERT_TRUE(finished);
  // Bo comes before Ad because the manifest lists it first; sorted names would give the opposite
  // order.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Bo", "Ad"}));
  // One frame for the manifest and two for each of the two characters make 1 + 2 * 2 = 5.
  EXPECT_GE(frames, 5) << "the manifest and each asset take frames of their own";
}

TEST_F(PackageManagerTest, BaseLocationFollowsThePlatformSetting) {
  // Without a services.json the platform folder is Linux; the file written next replaces it with
  // Desktop. DefaultBaseLocation reads the setting when called, and does not itself change the
  // manager's location.
  EXPECT_EQ(manager().baseLocation(), content.root() + "/AssetBundles/Linux/");
  content.Write("services.json", R"({"packagePlatform": "Desktop"})");
  EXPECT_EQ(PackageManager::DefaultBaseLocation(), content.root() + "/AssetBundles/Desktop/");
}

TEST_F(PackageManagerTest, InitialisationReadsTheManifestAtTheEndOfAFrame) {
  auto init = manager().Initialize();
  EXPECT_FALSE(init->isDone());
  // Until the manifest has been read the list is empty, so callers must wait for the operation
  // before going through the packages.
  EXPECT_TRUE(manager().GetAllPackageNames().empty());
  engine.Step(0.016f);
  EXPECT_TRUE(init->isDone());
  EXPECT_FALSE(init->failed());
  EXPECT_TRUE(manager().isInitialized());
  EXPECT_EQ(manager().GetAllPackageNames(),
            (std::vector<std::string>{"themes/Canyon", "characters/Bo", "characters/Ad"}));
}

TEST_F(PackageManagerTest, TemplateAssetLoadsOverTwoFramesAndIsKept) {
  Initialize();
  auto load = manager().LoadAssetAsync("characters/Bo", "characters/Bo");
  engine.Step(0.016f);
  EXPECT_FALSE(load->isDone());
  // The first frame brings the load halfway, and the asset stays null until the second one
  // completes it.
  EXPECT_FLOAT_EQ(load->progress(), 0.5f);
  EXPECT_EQ(load->asset(), nullptr);
  engine.Step(0.016f);
  ASSERT_TRUE(load->isDone());
  ASSERT_FALSE(load->failed()) << load->error();
  SceneObject* root = load->asset()->templateRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->IsTemplate());
  auto* holder = root->GetComponent<content_test::Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->count, 7);
  EXPECT_EQ(holder->target.get(), &root->transform().GetChild(0)->sceneObject());

  SceneObject* copy = Instantiate(*root);
  EXPECT_FALSE(copy->IsTemplate());
  // The copy's target must be its own Hat and not the template's, just as for templates from the
  // normal content folder.
  EXPECT_EQ(copy->GetComponent<content_test::Holder>()->target.get(),
            &copy->transform().GetChild(0)->sceneObject());

  auto again = LoadNow("characters/Bo", "characters/Bo");
  // A second request gets the same template object, so references to it remain valid however often
  // it is asked for.
  EXPECT_EQ(again->asset()->templateRoot(), root);
}

TEST_F(PackageManagerTest, RecordAssetLoadsIntoAReflectedRecord) {
  Initialize();
  auto load = LoadNow("themes/Canyon", "themes/Canyon");
  ASSERT_FALSE(load->failed()) << load->error();
  EXPECT_EQ(load->asset()->templateRoot(), nullptr);
  ThemeRecord theme;
  load->asset()->LoadRecord(theme);
  EXPECT_EQ(theme.themeName, "The Great Canyon");
  EXPECT_EQ(theme.cost, 250);
  // "@Sky" in a packaged record leads to the template in the ordinary content folder, the same
  // object that LoadTemplate returns.
  EXPECT_EQ(theme.sky.get(), &LoadTemplate("Sky"));
}

TEST_F(PackageManagerTest, FailedRequestsNameWhatIsWrong) {
  Initialize();
  struct Case {
    const char* package;
    const char* asset;
    const char* error;
    // True when the request is refused within the call, before any file is opened. The last two
    // cases are listed in the manifest, so their faults show only once frames have been stepped.
    bool atOnce;
  };
  const std::string manifest = content.root() + "/AssetBundles/Linux/manifest.json";
  const std::string folder = content.root() + "/AssetBundles/Linux/characters/Bo/";
  const std::string escaping = "the package name leaves the package folder or is not a valid name";
  // Each entry is completed by the entry of endings with the same index, so both arrays must keep
  // the same length and order. The asset "Bo" is refused because names must match the manifest in
  // full: the asset is called characters/Bo.
  const Case cases[] = {
      {"../secret", "x", "Packaged content: cannot load 'x' from package '../secret': ", true},
      {"characters/../../up", "x",
       "Packaged content: cannot load 'x' from package 'characters/../../up': ", true},
      {"/etc", "x", "Packaged content: cannot load 'x' from package '/etc': ", true},
      {"characters\\Bo", "x", "Packaged content: cannot load 'x' from package 'characters\\Bo': ", true},
      {"characters/Cy", "characters/Cy",
       "Packaged content: cannot load 'characters/Cy' from package 'characters/Cy': ", true},
      {"characters/Bo", "Bo", "Packaged content: cannot load 'Bo' from package 'characters/Bo': ", true},
      {"characters/Bo", "missing", "Packaged content: ", false},
      {"characters/Bo", "broken", "Packaged content: ", false},
  };
  const std::string endings[] = {escaping,
                                 escaping,
                                 escaping,
                                 escaping,
                                 "no such package in " + manifest,
                                 "the package has no such asset in " + manifest,
                                 folder + "gone.json: file not found or unreadable",
                                 folder + "broken.json: object 'Broken', field 'test.Holder.count': "};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.package + std::string(" ") + c.asset);
    // A fresh capture for each case, so that errors logged by the one before are not counted.
    LogCapture log;
    auto load = manager().LoadAssetAsync(c.package, c.asset);
    EXPECT_EQ(load->isDone(), c.atOnce);
    // Three frames are one more than a load needs, which leaves room to notice an error logged
    // twice.
    for (int frame = 0; frame < 3; ++frame) engine.Step(0.016f);
    ASSERT_TRUE(load->failed());
    EXPECT_EQ(load->asset(), nullptr);
    const std::string expected = c.error + endings[i];
    // Only the beginning is compared, because for the broken asset the description of the wrong
    // value follows after "test.Holder.count': ".
    EXPECT_EQ(load->error().substr(0, expected.size()), expected) << load->error();
    // Exactly one error must be logged, with the same text that the operation holds.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{load->error()});
  }
}

TEST_F(PackageManagerTest, LoadingBeforeInitialisationIsRefused) {
  LogCapture log;
  auto load = manager().LoadAssetAsync("characters/Ad", "characters/Ad");
  // No frame has been stepped, so the refusal must already be in place when the call returns.
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(load->error(),
            "Packaged content: cannot load 'characters/Ad' from package 'characters/Ad': the package manager "
            "is not "
            "initialised");
}

TEST_F(PackageManagerTest, MissingManifestFailsInitialisationNamingTheFile) {
  // Nothing is written to this folder, so the manifest cannot be found there.
  manager().SetBaseLocation(content.root() + "/AssetBundles/Other/");
  LogCapture log;
  auto init = manager().Initialize();
  engine.Step(0.016f);
  ASSERT_TRUE(init->failed());
  EXPECT_EQ(init->error(), "Packaged content: " + content.root() +
                               "/AssetBundles/Other/manifest.json: file not found or unreadable");
  // A failed start leaves the manager uninitialised and without package names, so later requests
  // are refused and do not work from a partial list.
  EXPECT_FALSE(manager().isInitialized());
  EXPECT_TRUE(manager().GetAllPackageNames().empty());
  EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{init->error()});
}
