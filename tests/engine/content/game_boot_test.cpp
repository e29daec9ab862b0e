#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/content/content_validator.h"
#include "engine/content/game_config.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "support/temp_content.h"
#include "test_components.h"

using namespace engine;
using test::TempContent;

namespace {

// The shipped content folder as the application's content folder for one test.
class ShippedContent {
 public:
  // The content path is global to the process, so the old one is kept here and put back by the
  // destructor. Declare this before the Engine: locals are destroyed in reverse order, so the
  // engine then goes away while the shipped folder is still set.
  ShippedContent() : m_previous(Application::StreamingContentPath()) {
    Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  }
  ~ShippedContent() {
    Application::SetStreamingContentPath(m_previous);
    // Layer names are global as well. Without the reset, the game's names would remain known to
    // later tests in the same process.
    Layers::Reset();
  }

 private:
  std::string m_previous;
};

}  // namespace

TEST(GameBoot, ShippedContentBootsIntoTheStartSceneWhichOpensTheMainScene) {
  ShippedContent shipped;
  Engine engine;
  const GameConfig config = BootGame();
  EXPECT_EQ(config.startScene, "Start");
  EXPECT_GT(config.headlessFrameLimit, 0);
  ASSERT_NE(SceneManager::Get().GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::Get().GetActiveScene()->name(), "Start");
  // 120 frames of 1/60 second give the start scene two simulated seconds to open the main scene.
  engine.StepFrames(120, 1.0f / 60.0f);
  // Checked before the active scene, so that a scene that failed to load shows up as a recorded
  // failure and not just as a wrong name.
  EXPECT_TRUE(SceneManager::Get().failures().empty());
  ASSERT_NE(SceneManager::Get().GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::Get().GetActiveScene()->name(), "MainDive_new");
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->CompareTag("MainCamera"));
}

TEST(GameBoot, ShippedContentHasNoFaults) {
  const ContentReport report = ValidateContent(NIMBORA_CONTENT_DIR);
  EXPECT_GE(report.scenes, 1);
  // front() is evaluated only when the expectation fails, that is when the list has at least one
  // entry, so an empty list is never read.
  EXPECT_TRUE(report.faults.empty()) << report.faults.front();
}

TEST(GameBoot, BrokenSettingsNameTheFileAndKeyBeforeAnySceneOpens) {
  TempContent content;
  // A usable Start scene exists, so the second and third settings below can fail only because of
  // their own values: a name with a path in it, and a negative frame limit. The first lacks the
  // required key.
  content.Scene("Start", R"({"objects": []})");
  const char* kBroken[][2] = {
      {R"({})", "startScene"},
      {R"({"startScene": "../Start"})", "startScene"},
      {R"({"startScene": "Start", "headlessFrameLimit": -5})", "headlessFrameLimit"},
  };
  for (const auto& [text, key] : kBroken) {
    content.Write("game.json", text);
    Engine engine;
    try {
      BootGame();
      ADD_FAILURE() << text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), content.Path("game.json"));
      EXPECT_EQ(e.field(), key) << text;
    }
    // The settings must be checked in full before a scene is opened; otherwise the third case,
    // whose start scene is valid, would leave Start open.
    EXPECT_TRUE(engine.OpenScenes().empty());
  }
}

TEST(ContentValidator, ListsEveryFaultOnceWithoutWakingAnything) {
  TempContent content;
  content.Write("game.json", R"({"startScene": "Missing"})");
  content.Template("Bad", R"({"name": "Bad", "components": [{"type": "NoSuchThing"}]})");
  content.Template("Good", R"({"name": "Good", "components": [{"type": "test.WakeProbe"}]})");
  // This scene has no fault of its own. The unknown type belongs to the template it places, and
  // must be listed once under templates/Bad.json and not again here.
  content.Scene("UsesBad", R"({"objects": [{"template": "Bad"}]})");
  content.Scene(
      "Typo",
      R"({"objects": [{"name": "A", "components": [{"type": "test.WakeProbe", "fields": {"cout": 1}}]}]})");
  // The counter is static and other tests may already have raised it, so only the difference
  // counts.
  const int awakenedBefore = content_test::WakeProbe::awakened;
  const ContentReport report = ValidateContent(content.root());
  EXPECT_EQ(content_test::WakeProbe::awakened, awakenedBefore);
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.templates, 2);
  // Three faults: the start scene that does not exist, the unknown type in Bad, and the misspelt
  // field in Typo. The size is asserted because the lines below index the list, which runs from
  // settings to templates to scenes.
  ASSERT_EQ(report.faults.size(), 3u);
  EXPECT_NE(report.faults[0].find("game.json, field 'startScene'"), std::string::npos) << report.faults[0];
  EXPECT_NE(report.faults[1].find("templates/Bad.json: object 'Bad', field 'components[0].type'"),
            std::string::npos)
      << report.faults[1];
  EXPECT_NE(report.faults[2].find("scenes/Typo.json: object 'A', field 'test.WakeProbe.cout'"),
            std::string::npos)
      << report.faults[2];
  // The validator was given a folder, and afterwards the application's content path must still be
  // the one that was set before.
  EXPECT_EQ(Application::StreamingContentPath(), content.root());
}

TEST(ContentValidator, TheStartSceneAndEveryOpenedSceneMustBeASceneFile) {
  TempContent content;
  content.Write("game.json", R"({"startScene": "Begin"})");
  content.Scene("Main", R"({"objects": []})");
  std::filesystem::create_directories(content.Path("scenes/Begin.json"));
  std::filesystem::create_directories(content.Path("scenes/Shop.json"));
  const ContentReport report = ValidateContent(content.root(), {"Main", "Shop", "Gone"});
  ASSERT_EQ(report.faults.size(), 3u);
  EXPECT_EQ(report.faults[0], content.Path("game.json") + ", field 'startScene': scene 'Begin': " +
                                  content.Path("scenes/Begin.json") + " is a folder, not a scene file");
  EXPECT_EQ(report.faults[1],
            content.Path("scenes/Shop.json") +
                ": the game opens the scene 'Shop', but this is a folder, not a scene file");
  EXPECT_EQ(report.faults[2], content.Path("scenes/Gone.json") +
                                  ": the game opens the scene 'Gone', but there is no such file");
}
