#include "game/frame/loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "game/frame/start_up_fixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes, when the main scene wakes, the first-time level the player data holds by then.
class FtueProbe : public Component {
  NIMBORA_COMPONENT(FtueProbe)
 public:
  static inline int levelAtAwake = -1;
  void Awake() override { levelAtAwake = PlayerDataDive::Instance()->ftueLevel(); }
};

// The start scene with its loader, progress bar and caption, and a main scene to load.
class LoaderTest : public StartUpTest {
 protected:
  void SetUp() override {
    StartUpTest::SetUp();
    FtueProbe::levelAtAwake = -1;
    content.Scene("Start", R"({"objects": [
        {"name": "Loader", "components": [{"type": "Loader",
            "fields": {"statusBar": "Status Bar", "loadingText": "Loading"}}]},
        {"name": "Status Bar", "components": [{"type": "Slider"}]},
        {"name": "Loading"}]})");
    content.Scene("MainDive_new",
                  R"({"objects": [{"name": "World", "components": [{"type": "test.FtueProbe"}]}]})");
  }
  void TearDown() override {
    Loader::s_ContentReady = &Loader::PackagedContentLoaded;
    StartUpTest::TearDown();
  }

  // Opens the start scene; its loader, null once the start scene has gone.
  void OpenStartScene() {
    SceneManager::Get().LoadScene("Start");
    loader = SceneObject::Find("Loader")->GetComponent<Loader>();
    bar = SceneObject::Find("Status Bar")->GetComponent<Slider>();
    caption = SceneObject::Find("Loading");
  }
  // Frames until the main scene is open, at most `limit`; the bar's value after each frame
  // while the start scene still stood.
  std::vector<float> RunUntilMainScene(int limit = 30) {
    std::vector<float> values;
    for (int frame = 0; frame < limit && ActiveSceneName() != "MainDive_new"; ++frame) {
      engine.Step(kFrame);
      if (bar) values.push_back(bar->value());
    }
    return values;
  }

  Ref<Loader> loader;
  Ref<Slider> bar;
  Ref<SceneObject> caption;
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(FtueProbe, "test.FtueProbe", engine::Component)

TEST_F(LoaderTest, TheFirstFrameStartsTheLoadWhichIsHeldUntilTheFirstStartIsMarked) {
  OpenStartScene();
  engine.Step(kFrame);
  ASSERT_TRUE(loader->async);
  EXPECT_TRUE(loader->startLoadLevel);
  EXPECT_FALSE(loader->async->allowSceneActivation());

  // The bar follows the load up to the hold; the main scene stays closed until the loader
  // has seen the hold, and the frame it does the bar and caption go.
  float last = 0.0f;
  while (loader && loader->async->progress() < SceneOperation::kHeldProgress) {
    EXPECT_FALSE(loader->async->allowSceneActivation());
    EXPECT_EQ(ActiveSceneName(), "Start");
    EXPECT_GE(bar->value(), last);
    last = bar->value();
    engine.Step(kFrame);
  }
  ASSERT_TRUE(loader) << "the main scene opened before the loader saw the hold";
  EXPECT_EQ(ActiveSceneName(), "Start");
  EXPECT_EQ(Data().ftueLevel(), 0);
  EXPECT_TRUE(bar->sceneObject().activeSelf());

  engine.Step(kFrame);
  EXPECT_FALSE(loader) << "the start scene is replaced";
  EXPECT_FALSE(bar);
  EXPECT_FALSE(caption);
  EXPECT_EQ(ActiveSceneName(), "MainDive_new");
  EXPECT_EQ(SceneManager::Get().sceneCount(), 1);
  EXPECT_EQ(FtueProbe::levelAtAwake, 1) << "the first start is marked before the main scene wakes";
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(SavedFtueLevel(), 1);
}

TEST_F(LoaderTest, TheBarAndCaptionAreHiddenOnceTheLoadIsHeld) {
  OpenStartScene();
  // Kept across the load, the loader still stands to be looked at.
  engine.KeepAcrossLoads(loader->sceneObject());
  engine.KeepAcrossLoads(bar->sceneObject());
  engine.KeepAcrossLoads(*caption);
  RunUntilMainScene();
  ASSERT_TRUE(loader);
  EXPECT_TRUE(loader->async->isDone());
  EXPECT_FALSE(bar->sceneObject().activeSelf());
  EXPECT_FALSE(caption->activeSelf());
  EXPECT_EQ(bar->value(), SceneOperation::kHeldProgress);
}

TEST_F(LoaderTest, PackagedContentStillLoadingKeepsTheStartSceneWaiting) {
  bool contentReady = false;
  Loader::s_ContentReady = [&] { return contentReady; };
  OpenStartScene();
  for (int frame = 0; frame < 20; ++frame) engine.Step(kFrame);
  EXPECT_FALSE(loader->startLoadLevel);
  EXPECT_FALSE(loader->async);
  EXPECT_EQ(ActiveSceneName(), "Start");
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(Data().ftueLevel(), 0);

  contentReady = true;
  RunUntilMainScene();
  EXPECT_EQ(ActiveSceneName(), "MainDive_new");
  EXPECT_EQ(Data().ftueLevel(), 1);
}

TEST_F(LoaderTest, AFirstTimeLevelAboveZeroIsLeftAsItIsAndNotSaved) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    StoreFtueLevel(level);
    OpenStartScene();
    RunUntilMainScene();
    EXPECT_EQ(ActiveSceneName(), "MainDive_new");
    EXPECT_EQ(Data().ftueLevel(), level);
    EXPECT_EQ(saves, 0);
  }
}

TEST_F(LoaderTest, AMainSceneThatCannotBeReadLeavesTheStartSceneAndTheFirstTimeLevel) {
  content.Scene("MainDive_new",
                R"({"objects": [{"name": "World", "components": [{"type": "NoSuchThing"}]}]})");
  LogCapture log;
  OpenStartScene();
  for (int frame = 0; frame < 20; ++frame) engine.Step(kFrame);
  ASSERT_TRUE(loader);
  EXPECT_TRUE(loader->async->failed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, loader->async->error()));
  EXPECT_NE(loader->async->error().find(content.Path("scenes/MainDive_new.json")), std::string::npos);
  EXPECT_EQ(ActiveSceneName(), "Start");
  EXPECT_EQ(Data().ftueLevel(), 0);
  EXPECT_EQ(saves, 0);
}
