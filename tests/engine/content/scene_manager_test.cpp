/*
 * Drives scene loading and unloading through a real engine, with small scene files written to a
 * temporary content folder. Changes asked for outside a frame take effect at once, while
 * asynchronous ones and those asked for in a callback are carried forward by engine.Step. The
 * tests therefore alternate between asking, stepping a known number of frames, and checking which
 * scenes and objects exist. SceneSwitcher makes requests from inside a frame, and WakeProbe and
 * CountFrames count the frames that reach them.
 */
#include <gtest/gtest.h>

#include "engine/content/routine_host.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/temp_content.h"
#include "test_components.h"

using namespace engine;
using content_test::WakeProbe;
using test::TempContent;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Asks for a scene change from inside its own frame callback, as a button handler would.
class SceneSwitcher : public Component {
  NIMBORA_COMPONENT(SceneSwitcher)
 public:
  std::string load;
  bool additive = false;
  std::string unload;
  // The scene the asking object is in right after asking; kept outside, as it may then be gone.
  static inline std::string sceneAfterCall;

  void Update() override {
    // Both requests are made before the scene is read below, so the name recorded shows whether
    // either took effect inside the callback.
    if (!load.empty())
      SceneManager::Get().LoadScene(load, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
    if (!unload.empty()) SceneManager::Get().UnloadSceneAsync(unload);
    // This follows the object's own scene pointer, which works only because the change waits for
    // the end of the frame.
    sceneAfterCall = sceneObject().scene()->name();
    // Clearing the names makes each request happen once; otherwise the next frame would ask again.
    load.clear();
    unload.clear();
  }
  // These names let a scene file fill in the request, as the Menu scene does with load and
  // additive.
  static void Reflect(TypeBuilder<SceneSwitcher>& t) {
    t.Field("load", &SceneSwitcher::load)
        .Field("additive", &SceneSwitcher::additive)
        .Field("unload", &SceneSwitcher::unload);
  }
};

// Counts once when started and once for each later frame. The counter is held by reference, so it
// must outlive the last resumption.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame{};
  }
}

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    content.Scene("Start", R"({"objects": [{"name": "Splash"}]})");
    content.Scene("Main", R"({"objects": [{"name": "World", "components": [{"type": "test.WakeProbe"}]}]})");
    content.Scene("Shop", R"({"objects": [{"name": "Counter", "children": [{"name": "Till"}]}]})");
  }
  // Members are destroyed in reverse order, so the engine goes before the content folder it loads
  // from.
  TempContent content;
  Engine engine;
  SceneManager& scenes = SceneManager::Get();
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(SceneSwitcher, "test.SceneSwitcher", engine::Component)

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyUntilActivationIsAllowed) {
  scenes.LoadScene("Start");
  std::shared_ptr<SceneOperation> op = scenes.LoadSceneAsync("Main");
  // Without this the operation would activate the scene by itself once it was built, and the hold
  // at 0.9 could not be observed.
  op->SetAllowSceneActivation(false);
  int completions = 0;
  op->completed.AddListener([&] { ++completions; });
  EXPECT_EQ(op->progress(), 0.0f);

  std::vector<float> seen;
  for (int frame = 0; frame < 8; ++frame) {
    engine.Step(kFrame);
    seen.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes.GetSceneByName("Main"), nullptr);
    EXPECT_EQ(SceneObject::Find("World"), nullptr);  // built, but not awake anywhere
    EXPECT_NE(SceneObject::Find("Splash"), nullptr);
  }
  // Progress rises over the first two frames while staying below 0.9; from the third frame on it
  // stands at exactly 0.9 until activation is allowed.
  EXPECT_GT(seen[0], 0.0f);
  EXPECT_LT(seen[0], seen[1]);
  EXPECT_LT(seen[1], 0.9f);
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i], 0.9f) << "frame " << i;

  op->SetAllowSceneActivation(true);
  // One step is enough to finish, since only the activation was outstanding.
  engine.Step(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  ASSERT_NE(scenes.GetActiveScene(), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Main");
  EXPECT_EQ(scenes.sceneCount(), 1);  // the replace load closed Start
  EXPECT_EQ(SceneObject::Find("Splash"), nullptr);
  SceneObject* world = SceneObject::Find("World");
  ASSERT_NE(world, nullptr);
  engine.Step(kFrame);
  // The step that activated the scene gave World no Update, so the count after the following step
  // is 1 and not 2.
  EXPECT_EQ(world->GetComponent<WakeProbe>()->updates, 1);
}

TEST_F(SceneManagerTest, AsyncLoadOfBrokenSceneFailsAndIsReported) {
  content.Scene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
  scenes.LoadScene("Start");
  LogCapture log;
  std::shared_ptr<SceneOperation> op = scenes.LoadSceneAsync("Broken");
  for (int frame = 0; frame < 4; ++frame) engine.Step(kFrame);

  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  // The load failed while the scene was being built, so it never reached the holding point.
  EXPECT_LT(op->progress(), 0.9f);
  EXPECT_NE(op->error().find(content.Path("scenes/Broken.json")), std::string::npos) << op->error();
  ASSERT_EQ(scenes.failures().size(), 1u);
  EXPECT_EQ(scenes.failures()[0], op->error());
  EXPECT_TRUE(log.Contains(LogLevel::Error, op->error()));
  // A failed replace load leaves the old scene open and active.
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Start");
  EXPECT_NE(SceneObject::Find("Splash"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadOpensBesideAndUnloadClosesOnlyThatScene) {
  scenes.LoadScene("Main");
  scenes.LoadScene("Shop", LoadSceneMode::Additive);
  EXPECT_EQ(scenes.sceneCount(), 2);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Main");
  // A Ref turns false when its object is destroyed, so it can still be tested after the unload,
  // where a raw pointer would dangle.
  Ref<SceneObject> till = SceneObject::Find("Counter/Till");
  ASSERT_TRUE(till);
  EXPECT_NE(SceneObject::Find("World"), nullptr);

  EXPECT_TRUE(scenes.UnloadScene("Shop"));
  EXPECT_FALSE(till);
  EXPECT_EQ(scenes.sceneCount(), 1);
  EXPECT_NE(SceneObject::Find("World"), nullptr);
  // The scene is already closed, so there is nothing by that name to unload.
  EXPECT_FALSE(scenes.UnloadScene("Shop"));

  std::shared_ptr<SceneOperation> async = scenes.LoadSceneAsync("Shop", LoadSceneMode::Additive);
  // Stops early once the load is done; three frames are the most it may take.
  for (int frame = 0; frame < 3 && !async->isDone(); ++frame) engine.Step(kFrame);
  ASSERT_TRUE(async->isDone());
  EXPECT_EQ(scenes.sceneCount(), 2);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Main");
  std::shared_ptr<SceneOperation> closing = scenes.UnloadSceneAsync("Shop");
  EXPECT_FALSE(closing->isDone());
  engine.Step(kFrame);
  EXPECT_TRUE(closing->isDone());
  EXPECT_FALSE(closing->failed());
  EXPECT_EQ(scenes.GetSceneByName("Shop"), nullptr);
  // Unloading a scene that is not open gives an operation that has already failed, with no step
  // needed.
  EXPECT_TRUE(scenes.UnloadSceneAsync("Shop")->failed());
}

TEST_F(SceneManagerTest, KeptObjectsSurviveAReplaceLoad) {
  scenes.LoadScene("Start");
  SceneObject* splash = SceneObject::Find("Splash");
  SceneObject* manager = SceneObject::Create("Manager");
  // Manager becomes a child of Splash, so the call below is made on an object that is not a root.
  manager->transform().SetParent(&splash->transform(), false);
  auto* probe = manager->AddComponent<WakeProbe>();
  engine.KeepAcrossLoads(*manager);  // keeps the root, Splash, with it

  scenes.LoadScene("Main");
  engine.Step(kFrame);
  EXPECT_EQ(SceneObject::Find("Splash"), splash);
  EXPECT_EQ(SceneObject::Find("Splash/Manager"), manager);
  EXPECT_TRUE(manager->activeInHierarchy());
  // The one step after the load reaches the probe once, so a kept component goes on receiving
  // frames.
  EXPECT_EQ(probe->updates, 1);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Main");
  EXPECT_EQ(scenes.sceneCount(), 1);
}

TEST_F(SceneManagerTest, RoutineHostSurvivesSceneLoads) {
  scenes.LoadScene("Start");
  RoutineHost& host = RoutineHost::Instance();
  int frames = 0;
  host.StartRoutine(CountFrames(frames));
  scenes.LoadScene("Main");
  std::shared_ptr<SceneOperation> op = scenes.LoadSceneAsync("Shop");
  for (int frame = 0; frame < 5; ++frame) engine.Step(kFrame);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Shop");
  EXPECT_EQ(&RoutineHost::Instance(), &host);
  // The host lives in the persistent scene, which a replace load does not close.
  EXPECT_EQ(host.sceneObject().scene(), &engine.persistentScene());
  // One count when the routine started plus one for each of the five steps makes 6, so neither
  // load stopped or restarted it.
  EXPECT_EQ(frames, 6);
}

TEST_F(SceneManagerTest, ChangesAskedForDuringAFrameHappenAtItsEnd) {
  content.Scene("Menu", R"({"objects": [{"name": "Button", "components": [
      {"type": "test.SceneSwitcher", "fields": {"load": "Shop", "additive": true}}]}]})");
  scenes.LoadScene("Menu");
  auto* button = SceneObject::Find("Button")->GetComponent<SceneSwitcher>();
  // The field is static and may still hold text from earlier, which could make the check below
  // pass by accident.
  SceneSwitcher::sceneAfterCall.clear();
  engine.Step(kFrame);
  EXPECT_EQ(SceneSwitcher::sceneAfterCall, "Menu");
  EXPECT_EQ(scenes.sceneCount(), 2);

  // A button may close the scene it is in, and load one that replaces its own.
  button->unload = "Shop";
  engine.Step(kFrame);
  EXPECT_EQ(scenes.GetSceneByName("Shop"), nullptr);
  // After the replace load the button pointer dangles, so only this Ref may be asked whether the
  // component still exists.
  Ref<SceneSwitcher> alive = button;
  button->load = "Main";
  button->additive = false;
  SceneSwitcher::sceneAfterCall.clear();
  engine.Step(kFrame);
  EXPECT_EQ(SceneSwitcher::sceneAfterCall, "Menu");  // still there right after asking
  EXPECT_FALSE(alive);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Main");
}
