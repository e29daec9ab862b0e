// The run's content rules, checked on the test theme and on broken copies of it.

#include "game/run/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/engine.h"
#include "game/run/level_manager_dive.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kTestContent = fs::path(NIMBORA_SOURCE_DIR) / "tests/content";
const std::string kTheme = "themes/Test Shaft.json";

// A copy of the test content that a case may break.
class ContentCopy {
 public:
  // The case name becomes part of the folder name. m_folder is declared before m_root and so
  // exists when m_root takes its path.
  explicit ContentCopy(const std::string& name) : m_folder("check-" + name), m_root(m_folder.path()) {
    fs::copy(kTestContent, m_root, fs::copy_options::recursive);
  }
  std::string root() const { return m_root.string(); }
  std::string Path(const std::string& file) const { return (m_root / file).string(); }
  // Reads the file, lets the callback change the parsed document in place and writes it back over
  // the old text.
  void Edit(const std::string& file, const std::function<void(json&)>& change) const {
    // The input stream is a temporary and is closed when the statement ends, before the same file
    // is opened for writing below.
    json document = json::parse(std::ifstream(m_root / file));
    change(document);
    std::ofstream(m_root / file) << document.dump(2);
  }
  // Replaces the whole file or creates it, with text that need not be valid JSON.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(m_root / file) << text; }

 private:
  test::TempFolder m_folder;
  fs::path m_root;
};

}  // namespace

// The baseline for the cases below: a single fault in a broken copy can be put down to the break
// only because the untouched content has none.
TEST(ContentCheckTest, TheTestThemeKeepsEveryRule) {
  engine::Engine engine;
  const RunContentReport report = CheckRunContent(kTestContent.string());
  EXPECT_EQ(report.themes, 1);
  EXPECT_EQ(report.parts, 36);
  // Prints each fault as its own failure, which tells more than a wrong count would.
  for (const ContentFault& fault : report.faults) ADD_FAILURE() << fault.Text();
}

TEST(ContentCheckTest, EachBrokenRuleIsReportedWithItsFileAndKey) {
  const struct {
    const char* name;
    std::function<void(const ContentCopy&)> breakIt;
    std::string file;
    std::string key;
  } cases[] = {
      {"five trolleys",
       [](const ContentCopy& c) {
         c.Edit("scenes/Run.json", [](json& scene) {
           for (json& object : scene["objects"])
             if (object["name"] == "Run") object["components"][0]["fields"]["trolleys"].erase(5);
         });
       },
       "scenes/Run.json", "Run: LevelManagerDive.trolleys"},
      {"one part in stage 0",
       [](const ContentCopy& c) {
         c.Edit(kTheme, [](json& theme) {
           json& st0 = theme["LevelParts"]["levelPartsArraySt0"];
           st0.erase(st0.begin() + 1, st0.end());
         });
       },
       kTheme, "LevelParts.levelPartsArraySt0"},
      {"unknown instance",
       [](const ContentCopy& c) {
         c.Edit("levels/test/stage1_0.json",
                [](json& part) { part["listOfLevelParts"][1]["instanceName"] = "Boulder"; });
       },
       "levels/test/stage1_0.json", "listOfLevelParts[1].instanceName"},
      {"two templates of one name",
       [](const ContentCopy& c) {
         c.Edit(kTheme, [](json& theme) {
           theme["LevelParts"]["levelPartObjects"].push_back({{"LevelPartObject", "@Rock"}, {"amount", 1}});
         });
       },
       kTheme, "LevelParts.levelPartObjects[3]"},
      {"six short parts",
       [](const ContentCopy& c) {
         for (const char* file : {"levels/test/stage2_0.json", "levels/test/stage5_3.json"})
           c.Edit(file, [](json& part) {
             part["partLength"] = 18;
             part["specialPickupPoint"]["y"] = -5;
             for (json& o : part["listOfLevelParts"]) o["position"]["y"] = -9;
           });
       },
       kTheme, "LevelParts"},
      {"no premium coin",
       [](const ContentCopy& c) {
         c.Edit(kTheme, [](json& theme) { theme["LevelParts"]["levelPartObjects"].erase(2); });
       },
       kTheme, "LevelParts.levelPartObjects"},
      {"pickup outside",
       [](const ContentCopy& c) {
         c.Edit("levels/test/stage2_1.json", [](json& part) { part["specialPickupPoint"]["y"] = 5; });
       },
       "levels/test/stage2_1.json", "specialPickupPoint"},
      {"pickup below the release depth",
       [](const ContentCopy& c) {
         // Inside its long part, but its trolley is recycled before it rises to the release height.
         c.Edit("levels/test/stage2_1.json", [](json& part) {
           part["partLength"] = 70;
           part["specialPickupPoint"]["y"] = -55.5;
         });
       },
       "levels/test/stage2_1.json", "specialPickupPoint"},
      {"pool amount past the limit",
       [](const ContentCopy& c) {
         c.Edit(kTheme,
                [](json& theme) { theme["LevelParts"]["levelPartObjects"][1]["amount"] = 2000000000; });
       },
       kTheme, "LevelParts.levelPartObjects[1].amount"},
      {"part file is a folder",
       [](const ContentCopy& c) {
         fs::remove(c.Path("levels/test/stage3_1.json"));
         fs::create_directory(c.Path("levels/test/stage3_1.json"));
       },
       kTheme, "LevelParts.levelPartsArraySt3[1]"},
      {"not json",
       [](const ContentCopy& c) { c.Write("levels/test/stage3_1.json", "{\"listOfLevelParts\": [oops"); },
       "levels/test/stage3_1.json", "(file)"},
      {"no list",
       [](const ContentCopy& c) {
         c.Edit("levels/test/stage4_2.json", [](json& part) { part.erase("listOfLevelParts"); });
       },
       "levels/test/stage4_2.json", "listOfLevelParts"},
      {"accessory placed for two characters",
       [](const ContentCopy& c) {
         c.Write("templates/Hat.json", R"({"name": "Hat", "components": [{"type": "CharacterAccessories",
           "fields": {"accessoryName": "Hat", "accessoriesPositionData": [{}, {}]}}]})");
       },
       "templates/Hat.json", "Hat: CharacterAccessories.accessoriesPositionData"},
      {"power-up type twice",
       [](const ContentCopy& c) {
         c.Write("templates/Fx.json", R"({"name": "Fx", "components": [{"type": "CharacterFxContainer",
           "fields": {"consumableDatabase": {"consumbales": ["Fx/Zoom", "Fx/Zoom Again"]}}}],
           "children": [{"name": "Zoom", "components": [{"type": "Zoom"}]},
                        {"name": "Zoom Again", "components": [{"type": "Zoom"}]}]})");
       },
       "templates/Fx.json", "Fx/Zoom Again: consumbales[1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    const ContentCopy copy(c.name);
    c.breakIt(copy);
    const RunContentReport report = CheckRunContent(copy.root());
    EXPECT_EQ(report.faults.size(), 1u);
    if (report.faults.empty()) continue;
    const ContentFault& fault = report.faults[0];
    EXPECT_EQ(fault.file, copy.Path(c.file)) << fault.Text();
    EXPECT_EQ(fault.key, c.key) << fault.Text();
    EXPECT_FALSE(fault.problem.empty());
  }
}

// Releasing comes before recycling in a frame, so a pickup as deep as the recycle height less
// the release height is released in the frame its trolley goes.
TEST(ContentCheckTest, APickupMayRideAsDeepAsItsTrolleyCarriesItToTheReleaseHeight) {
  engine::Engine engine;
  const ContentCopy copy("deepest pickup");
  copy.Edit("levels/test/stage2_1.json", [](json& part) {
    part["partLength"] = 70;
    part["specialPickupPoint"]["y"] =
        LevelManagerDive::k_PickupReleaseHeight - LevelManagerDive::k_RecycleHeight;
  });
  const RunContentReport report = CheckRunContent(copy.root());
  for (const ContentFault& fault : report.faults) ADD_FAILURE() << fault.Text();
}

// With no theme file to blame, the fault carries the path of the missing folder itself.
TEST(ContentCheckTest, AFolderWithoutThemesIsAFault) {
  engine::Engine engine;
  const ContentCopy copy("no themes");
  fs::remove_all(copy.Path("themes"));
  const RunContentReport report = CheckRunContent(copy.root());
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_EQ(report.faults[0].file, copy.Path("themes"));
}
