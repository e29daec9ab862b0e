// The character, accessory and theme databases of the data manager, both kinds.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/frame/bundles_database_handler.h"
#include "game/frame/data_manager.h"
#include "game/frame/not_implemented_error.h"
#include "support/temp_content.h"

using RuraDARizoravor::Data::DataManager;

namespace {

// Runs a data manager on libraries built in memory, with no content files. The libraries point to
// components on template roots made through the fixture's engine, so the engine has to exist
// before any Make method is called.
class LibraryDatabaseTest : public ::testing::Test {
 protected:
  Character* MakeCharacter(const std::string& name) {
    auto* c = engine.CreateTemplateRoot(name)->AddComponent<Character>();
    c->characterName = name;
    return c;
  }
  CharacterAccessories* MakeAccessory(const std::string& name) {
    auto* a = engine.CreateTemplateRoot(name)->AddComponent<CharacterAccessories>();
    a->accessoryName = name;
    return a;
  }
  // The object is inactive while the component is added and filled, because enabling it is what
  // builds the databases. With the object active from the start, the manager would read empty
  // libraries and the default useBundles. Each call makes new templates, so two managers share no
  // characters or accessories.
  DataManager* MakeManager(bool useBundles) {
    engine::SceneObject* object = engine::SceneObject::Create("Data");
    object->SetActive(false);
    auto* manager = object->AddComponent<DataManager>();
    manager->useBundles = useBundles;
    manager->characterLibrary.characters = {MakeCharacter("Ad"), MakeCharacter("Vude")};
    manager->accessoriesLibrary.characterAccessories = {MakeAccessory("Hat"), MakeAccessory("Scarf"),
                                                        MakeAccessory("Boot")};
    ThemeDataDive canyon, desert;
    canyon.themeName = "The Great Canyon";
    desert.themeName = "Desert";
    manager->themeLibrary.themes = {canyon, desert};
    object->SetActive(true);
    return manager;
  }

  engine::Engine engine;
};

}  // namespace

TEST_F(LibraryDatabaseTest, InitDatabaseFillsEachDatabaseFromItsLibrary) {
  DataManager* data = MakeManager(false);
  EXPECT_EQ(DataManager::Instance(), data);
  ICharacterDatabase& characters = *data->CharacterDatabase();
  ASSERT_TRUE(characters.Loaded());
  // The database hands out the library's own component, not a copy, so pointers can be compared.
  EXPECT_EQ(characters.GetCharacter("Vude"), data->characterLibrary.characters[1].get());
  EXPECT_EQ(characters.GetCharacter("Zizur"), nullptr);
  ASSERT_NE(characters.GetCharacterFromLibraryDirect(), nullptr);
  EXPECT_EQ(*characters.GetCharacterFromLibraryDirect(), data->characterLibrary.characters);

  IAccessoriesDatabase& accessories = *data->AccessoriesDatabase();
  EXPECT_TRUE(accessories.Loaded());
  EXPECT_EQ(accessories.Dictionary(), nullptr);  // only the position map is made
  EXPECT_EQ(accessories.GetAccessory("Hat"), nullptr);
  ASSERT_NE(accessories.DictionaryInt(), nullptr);
  ASSERT_EQ(accessories.DictionaryInt()->size(), 3u);
  // Positions follow the library's order: 0 is Hat, 1 is Scarf, 2 is Boot. Position 3 is one past
  // the end and gives null, not a fault.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(accessories.GetAccessory(i),
              data->accessoriesLibrary.characterAccessories[static_cast<size_t>(i)].get());
  EXPECT_EQ(accessories.GetAccessory(3), nullptr);

  IThemeDatabase& themes = *data->ThemeDatabase();
  EXPECT_TRUE(themes.Loaded());
  ASSERT_NE(themes.GetThemeData("Desert"), nullptr);
  EXPECT_EQ(themes.GetThemeData("Desert")->themeName, "Desert");
  // Names are matched with their case: "Desert" is found, "desert" is not.
  EXPECT_EQ(themes.GetThemeData("desert"), nullptr);
}

// The second manager finds Instance() taken. It still builds its databases while being enabled,
// and its object goes during the next engine step, which is why the count is taken after Step.
TEST_F(LibraryDatabaseTest, ASecondDataManagerBuildsItsOwnDatabasesAndIsThenDestroyed) {
  DataManager* first = MakeManager(false);
  DataManager* second = MakeManager(false);
  EXPECT_EQ(DataManager::Instance(), first);
  ASSERT_NE(second->CharacterDatabase(), nullptr);  // its creation work still ran
  EXPECT_TRUE(second->CharacterDatabase()->Loaded());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(DataManager::Instance(), first);
  // Just the first manager's object is left. The templates behind both libraries are not counted,
  // as they are no objects of the scene.
  EXPECT_EQ(engine::SceneObject::FindObjectsWithTag("Untagged").size(), 1u);
}

// A load on a filled database is ignored as a whole; it neither replaces nor merges. After
// offering Dodu the map still holds the two names Ad and Vude.
TEST_F(LibraryDatabaseTest, ASecondLoadKeepsTheFirstMap) {
  DataManager* data = MakeManager(false);
  CharacterLibrary other{{MakeCharacter("Dodu")}};
  data->CharacterDatabase()->LoadDatabase(other);
  EXPECT_EQ(data->CharacterDatabase()->Dictionary()->size(), 2u);
  EXPECT_EQ(data->CharacterDatabase()->GetCharacter("Dodu"), nullptr);
  // An empty library makes the difference plain: had the load replaced the map, the size would
  // drop from 3 to 0.
  data->AccessoriesDatabase()->LoadDatabaseInt(AccessoriesLibrary{});
  EXPECT_EQ(data->AccessoriesDatabase()->DictionaryInt()->size(), 3u);
  // The name map is a map of its own, made by its own load.
  data->AccessoriesDatabase()->LoadDatabase(data->accessoriesLibrary);
  EXPECT_EQ(data->AccessoriesDatabase()->GetAccessory("Scarf"),
            data->accessoriesLibrary.characterAccessories[1].get());
}

TEST_F(LibraryDatabaseTest, ANameHeldTwiceKeepsTheFirstAndSaysSo) {
  engine::LogCapture log;
  ThemeDataDive a, b;
  a.themeName = b.themeName = "Twin";
  // The costs tell the twins apart, as their names cannot: reading back 1 shows that the first
  // entry stayed and the second was turned down.
  a.cost = 1;
  b.cost = 2;
  ThemeDataStoreDive themes;
  themes.LoadDatabase(ThemeLibrary{{a, b}});
  EXPECT_EQ(themes.GetThemeData("Twin")->cost, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The theme database already holds a theme named 'Twin'"));
}

// Library databases refuse a list of package names with a message, while packaged databases refuse
// a library with an empty one. Both throw NotImplementedError, so callers that tell the two apart
// depend on the text.
TEST_F(LibraryDatabaseTest, EachKindRefusesTheOtherKindsLoad) {
  CharacterDatabaseDive characters;
  ThemeDataStoreDive themes;
  AccessoriesDatabase accessories;
  // Turns a load into a string with three possible outcomes: the error's text, an empty string for
  // an error without text, or "not refused" when nothing is thrown. Without the last one, a load
  // that went through would look like a refusal with an empty message.
  const auto refusedWithMessage = [](auto&& load) {
    try {
      load();
    } catch (const NotImplementedError& e) {
      return std::string(e.what());
    }
    return std::string("not refused");
  };
  const std::string message = "Use Load method for this implemenation";
  // The result is thrown away unused, so the refusal has to come from the call itself and not from
  // later work on what it returns.
  EXPECT_EQ(
      refusedWithMessage([&] { (void)characters.LoadDatabase(std::vector<std::string>{"characters/Ad"}); }),
      message);
  EXPECT_EQ(refusedWithMessage([&] { (void)themes.LoadDatabase(std::vector<std::string>{}); }), message);
  EXPECT_EQ(refusedWithMessage([&] { (void)accessories.LoadDatabase(std::vector<std::string>{}); }), message);

  CharacterDatabaseBundles packagedCharacters;
  ThemeDatabaseBundles packagedThemes;
  Assets::Scripts_ZT::Characters::AccessoriesDatabaseBundles packagedAccessories;
  EXPECT_EQ(refusedWithMessage([&] { packagedCharacters.LoadDatabase(CharacterLibrary{}); }), "");
  EXPECT_EQ(refusedWithMessage([&] { packagedThemes.LoadDatabase(ThemeLibrary{}); }), "");
  EXPECT_EQ(refusedWithMessage([&] { packagedAccessories.LoadDatabase(AccessoriesLibrary{}); }), "");
  EXPECT_EQ(refusedWithMessage([&] { packagedAccessories.LoadDatabaseInt(AccessoriesLibrary{}); }), "");
  // Before loading every lookup is empty, never a fault.
  EXPECT_EQ(packagedCharacters.Dictionary(), nullptr);
  EXPECT_EQ(packagedCharacters.GetCharacter("Ad"), nullptr);
  EXPECT_EQ(packagedThemes.GetThemeData("Desert"), nullptr);
  EXPECT_FALSE(packagedThemes.Loaded());
}

namespace {

// Runs the data manager on packages written to a temporary content folder. A test writes its files
// and the manifest first and then calls StartAndWait, since loading begins when the manager is
// enabled.
class PackagedDatabaseTest : public ::testing::Test {
 protected:
  // The flag is static and keeps its value from one test to the next. Left true, it would end the
  // wait in StartAndWait before a single frame had run.
  PackagedDatabaseTest() { BundlesDatabaseHandler::assetLoadingIsDone = false; }
  // Takes the package entries as JSON text already joined with commas, and puts them in the list
  // unchanged.
  void Manifest(const std::string& packages) {
    content.Write("AssetBundles/Linux/manifest.json", R"({"format": 1, "packages": [)" + packages + "]}");
  }
  // Describes a package with one asset that bears the package's own name. Package("themes/Desert",
  // "record", "theme.json") gives a package themes/Desert holding an asset themes/Desert of type
  // record, read from theme.json.
  static std::string Package(const std::string& name, const char* type, const std::string& file) {
    return R"({"name": ")" + name + R"(", "assets": [{"name": ")" + name + R"(", "type": ")" + type +
           R"(", "file": ")" + file + R"("}]})";
  }
  // Steps until loading reports its end, but for 60 frames at most, so a load that hangs fails the
  // test instead of blocking it. It returns the manager in either case, so callers check the flag
  // themselves.
  DataManager* StartAndWait() {
    engine::SceneObject* object = engine::SceneObject::Create("Data");
    object->SetActive(false);
    auto* data = object->AddComponent<DataManager>();
    data->useBundles = true;
    object->SetActive(true);
    for (int i = 0; i < 60 && !BundlesDatabaseHandler::assetLoadingIsDone; ++i) engine.Step(1.0f / 60.0f);
    return data;
  }

  // Declared before the engine, so it is destroyed after it and the files outlast whatever the
  // engine still holds.
  test::TempContent content;
  engine::Engine engine;
};

}  // namespace

TEST_F(PackagedDatabaseTest, CharactersThenThemesLoadFromTheManifestsPackages) {
  content.Write(
      "AssetBundles/Linux/characters/Vude/vude.json",
      R"({"name": "Vude", "components": [{"type": "Character", "fields": {"characterName": "Vude"}}]})");
  content.Write(
      "AssetBundles/Linux/characters/Ad/ad.json",
      R"({"name": "Ad", "components": [{"type": "Character", "fields": {"characterName": "Ad"}}]})");
  // A template with no Character component: it loads, but gives the database nothing to store.
  content.Write("AssetBundles/Linux/characters/Empty/empty.json", R"({"name": "Empty"})");
  content.Write("AssetBundles/Linux/themes/Desert/theme.json", R"({"themeName": "Desert", "cost": 250})");
  // The kinds are mixed on purpose of the check: characters sit at both ends with a theme between
  // them, and music/Calm belongs to neither database. Each load has to pick its own packages by
  // the first part of the name.
  Manifest(Package("characters/Vude", "template", "vude.json") + "," +
           Package("music/Calm", "record", "x.json") + "," +
           Package("characters/Empty", "template", "empty.json") + "," +
           Package("themes/Desert", "record", "theme.json") + "," +
           Package("characters/Ad", "template", "ad.json"));
  // Set up before the start, because the warning about the empty package is logged while loading
  // runs.
  engine::LogCapture log;
  DataManager* data = StartAndWait();
  ASSERT_TRUE(BundlesDatabaseHandler::assetLoadingIsDone);
  ICharacterDatabase& characters = *data->CharacterDatabase();
  ASSERT_TRUE(characters.Loaded());
  EXPECT_EQ(characters.Dictionary()->size(), 2u);
  ASSERT_NE(characters.GetCharacter("Ad"), nullptr);
  // The run and the menus read the characters by position: here in manifest order.
  ASSERT_NE(characters.GetCharacterFromLibraryDirect(), nullptr);
  ASSERT_EQ(characters.GetCharacterFromLibraryDirect()->size(), 2u);
  // Vude comes before Ad in the manifest. Sorting by name would put Ad first, so this tells the
  // two orders apart.
  EXPECT_EQ((*characters.GetCharacterFromLibraryDirect())[0]->characterName, "Vude");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Package 'characters/Empty' holds no character; it is skipped"));

  ASSERT_TRUE(data->ThemeDatabase()->Loaded());
  ASSERT_NE(data->ThemeDatabase()->GetThemeData("Desert"), nullptr);
  EXPECT_EQ(data->ThemeDatabase()->GetThemeData("Desert")->cost, 250);
  // Accessories are not loaded at start-up; their position map is empty rather than refused.
  EXPECT_FALSE(data->AccessoriesDatabase()->Loaded());
  ASSERT_NE(data->AccessoriesDatabase()->DictionaryInt(), nullptr);
  EXPECT_TRUE(data->AccessoriesDatabase()->DictionaryInt()->empty());
}

// With no theme packages the load must still finish and leave an empty map. A null map would mean
// "not loaded", and code walking the themes would have to treat it apart.
TEST_F(PackagedDatabaseTest, NoThemePackagesStillEndsWithAnEmptyLoadedThemeDatabase) {
  content.Write(
      "AssetBundles/Linux/characters/Ad/ad.json",
      R"({"name": "Ad", "components": [{"type": "Character", "fields": {"characterName": "Ad"}}]})");
  Manifest(Package("characters/Ad", "template", "ad.json"));
  DataManager* data = StartAndWait();
  ASSERT_TRUE(BundlesDatabaseHandler::assetLoadingIsDone);
  EXPECT_TRUE(data->ThemeDatabase()->Loaded());
  ASSERT_NE(data->ThemeDatabase()->Dictionary(), nullptr);
  EXPECT_TRUE(data->ThemeDatabase()->Dictionary()->empty());
}

// No manifest is written here. The flag must be set even so, or whatever waits for it would wait
// forever; the failure shows up as a logged error and an empty character map.
TEST_F(PackagedDatabaseTest, AMissingManifestIsLoggedAndLoadingStillEnds) {
  engine::LogCapture log;
  DataManager* data = StartAndWait();
  EXPECT_TRUE(BundlesDatabaseHandler::assetLoadingIsDone);
  EXPECT_TRUE(data->CharacterDatabase()->Loaded());
  EXPECT_TRUE(data->CharacterDatabase()->Dictionary()->empty());
  EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty());
}
