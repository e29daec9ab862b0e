/*
 * Tests how a SceneLoader wraps a change of game state or a scene load in a transition: the screen
 * is covered, the change happens, then the screen uncovers. The fixture runs the loader's routines
 * on a real engine with a small animator controller, and its states write to a journal when they
 * are entered or left. Tests advance in fixed frames and compare the animator's state, the journal
 * and the log, so the order of the steps is checked as well as the result.
 */
#include "game/frame/scene_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/asset_file.h"
#include "engine/core/log.h"
#include "game/frame/game_manager.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

// Both clips are whole numbers of frames: five span the 0.5 s cover and three the 0.3 s uncover.
constexpr float kFrame = 0.1f;

// The transition: covering takes 0.5 s (the first clip); "finishLoading" uncovers the screen.
constexpr const char* kTransition = R"({
  "parameters": [{"name": "startLoading", "type": "trigger"}, {"name": "finishLoading", "type": "trigger"}],
  "states": [
    {"name": "Clear", "transitions": [{"to": "Covering", "when": ["startLoading"]}]},
    {"name": "Covering", "clip": {"length": 0.5}, "transitions": [{"to": "Covered", "exitTime": 1.0}]},
    {"name": "Covered", "transitions": [{"to": "Uncovering", "when": ["finishLoading"]}]},
    {"name": "Uncovering", "clip": {"length": 0.3}, "transitions": [{"to": "Clear", "exitTime": 1.0}]}]})";

// A state that writes its calls into a journal, with the transition's state at each call.
class TransitionJournalState : public AState {
  NIMBORA_COMPONENT(TransitionJournalState)
 public:
  GameStateName stateName = GameStateName::LOADOUT;
  // Owned by the fixture. AddState sets this and the transition right after AddComponent; a state
  // must not be entered before that, since Note uses both unchecked.
  std::vector<std::string>* journal = nullptr;
  Ref<Animator> transition;

  void Enter(AState* from) override { Note("Enter(" + NameOf(from) + ")"); }
  void Exit(AState* to) override { Note("Exit(" + NameOf(to) + ")"); }
  void Tick() override {}
  GameStateName GetName() const override { return stateName; }

 private:
  // A missing state is written as null, so entering with nothing before it can be noted too.
  static std::string NameOf(const AState* state) {
    return state ? std::string(ToString(state->GetName())) : "null";
  }
  void Note(const std::string& what) {
    // A trigger that is set and not yet used up by the animator shows here, so an entry ends in
    // "finishing" when the uncover was asked for before the state switch.
    const bool finishing = transition->IsTriggerSet("finishLoading");
    journal->push_back(NameOf(this) + "." + what + (finishing ? " finishing" : ""));
  }
};

// The main scene's frame: a game manager on the loadout, a run state, and the scene loader
// with its animator, all running.
class SceneLoaderTest : public ::testing::Test {
 protected:
  // Both objects stay inactive while they are set up, so their components start with the fields in
  // place: the loader measures its wait from the animator's first clip, and the manager finds its
  // states already listed.
  SceneLoaderTest() {
    SceneObject* transitionObject = SceneObject::Create("Transition");
    transitionObject->SetActive(false);
    transition = transitionObject->AddComponent<Animator>();
    AssetFileContext ctx("transition.json");
    transition->SetController(
        AnimatorController::FromDescription("transition", nlohmann::json::parse(kTransition), ctx));
    loader = transitionObject->AddComponent<SceneLoader>();
    loader->animator = transition;
    transitionObject->SetActive(true);

    SceneObject* managerObject = SceneObject::Create("GameManager");
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<GameManager>();
    loadout = AddState(GameStateName::LOADOUT);
    game = AddState(GameStateName::GAME);
    managerObject->SetActive(true);
    // Drops whatever the states wrote while the manager started, so a test sees only its own
    // entries.
    journal.clear();
  }

  // The order of calls is the order in the manager's list. The loadout is added first and is the
  // top state when a test begins, which the tests rely on. Each state sits on an object of its
  // own.
  TransitionJournalState* AddState(GameStateName name) {
    auto* state = SceneObject::Create(std::string(ToString(name)))->AddComponent<TransitionJournalState>();
    state->stateName = name;
    state->journal = &journal;
    state->transition = transition;
    manager->states.push_back(state);
    return state;
  }
  // Frames until the given scaled time has passed since the test's start.
  void RunUntil(double seconds) {
    while (engine.time().time + 1e-6 < seconds) engine.Step(kFrame);
  }
  bool In(const char* state) const { return transition->IsInState(state); }

  // Declared ahead of the engine, so it is built before the engine and destroyed after it.
  test::TempContent content;
  Engine engine;
  std::vector<std::string> journal;
  Animator* transition;
  SceneLoader* loader;
  GameManager* manager;
  TransitionJournalState* loadout;
  TransitionJournalState* game;
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(TransitionJournalState, "test.TransitionJournalState", AState)

TEST_F(SceneLoaderTest, TheWaitIsTheFirstClipOfTheTransitionMeasuredOnCreation) {
  // This is the length of the Covering clip, the first in the controller; the 0.3 s of Uncovering
  // must not count.
  EXPECT_FLOAT_EQ(loader->waitTime, 0.5f);
  EXPECT_EQ(loader->loadingHashStart, Animator::StringToHash("startLoading"));
  EXPECT_EQ(loader->loadingHashFinish, Animator::StringToHash("finishLoading"));

  LogCapture log;
  // This object is active from the start, so the loader measures its wait during AddComponent,
  // with no animator to read.
  auto* bare = SceneObject::Create("Bare")->AddComponent<SceneLoader>();
  EXPECT_EQ(bare->waitTime, 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "The scene loader has no animator controller: its transitions take no time"));
}

TEST_F(SceneLoaderTest, SwithStateSwitchesOnlyOnceTheCoverHasPlayedAndThenUncoversWhenAsked) {
  for (bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "with the finishing animation" : "without it");
    // Each pass has to begin in Clear, whatever state the animator was left in.
    transition->Rebind();
    engine.Step(kFrame);
    ASSERT_TRUE(In("Clear"));
    journal.clear();
    // The target is the state that is not on top, so the first pass goes from loadout to game and
    // the second goes back.
    const GameStateName to = manager->topState() == loadout ? GameStateName::GAME : GameStateName::LOADOUT;
    const std::string from(ToString(manager->topState()->GetName()));
    const double started = engine.time().time;
    // The loadout component merely hosts the routine, in the second pass too, when the game state
    // is on top.
    loadout->StartRoutine(loader->SwithState(to, finish));
    engine.Step(kFrame);
    EXPECT_TRUE(In("Covering"));

    // The wait is 0.5 s, so nothing may have switched at 0.4 s and both calls must be in the
    // journal at 0.6 s.
    RunUntil(started + 0.4);
    EXPECT_TRUE(journal.empty()) << "switched before the cover had played";
    RunUntil(started + 0.6);
    const std::string name(ToString(to));
    // The switch comes first; the finishing trigger is fired after it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{from + ".Exit(" + name + ")", name + ".Enter(" + from + ")"}));
    EXPECT_EQ(manager->topState()->GetName(), to);
    // 1.5 s leaves room for the cover and the uncover. Without the finishing trigger the animator
    // has no way out of Covered and stays there.
    RunUntil(started + 1.5);
    EXPECT_TRUE(In(finish ? "Clear" : "Covered"));
  }
}

TEST_F(SceneLoaderTest, FinishLoadingUncoversAScreenLeftCoveredForTheRun) {
  loadout->StartRoutine(loader->SwithState(GameStateName::GAME, false));
  // Ten frames are 1 s, twice the length of the cover, so the screen is waiting in Covered and not
  // just passing through.
  engine.StepFrames(10, kFrame);
  ASSERT_TRUE(In("Covered"));
  loader->FinishLoading();
  engine.StepFrames(5, kFrame);
  EXPECT_TRUE(In("Clear"));
}

TEST_F(SceneLoaderTest, SwithStateWithoutAGameManagerSaysSoAndStillUncovers) {
  Object& managerObject = manager->sceneObject();
  // The manager pointer dangles from here on. The states are on separate objects and survive, so
  // the loadout can still host the routine.
  DestroyImmediate(managerObject);
  LogCapture log;
  loadout->StartRoutine(loader->SwithState(GameStateName::GAME, true));
  engine.StepFrames(12, kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no game manager to switch to GAME"));
  EXPECT_TRUE(In("Clear"));
}

TEST_F(SceneLoaderTest, LoadSceneAddsTheSceneOnceCoveredAndUncoversAsItOpens) {
  content.Scene("ShopDive_lite", R"({"objects": [{"name": "Shop"}]})");
  const double started = engine.time().time;
  loadout->StartRoutine(loader->LoadScene("ShopDive_lite", LoadSceneMode::Additive));
  // The operation exists before a frame has passed, and it is already barred from opening the
  // scene.
  ASSERT_TRUE(loader->async);
  EXPECT_FALSE(loader->async->allowSceneActivation());

  // The small scene is built long before the cover has played; it is held until then.
  RunUntil(started + 0.4);
  EXPECT_EQ(loader->async->progress(), SceneOperation::kHeldProgress);
  EXPECT_EQ(SceneManager::Get().GetSceneByName("ShopDive_lite"), nullptr);
  EXPECT_TRUE(In("Covering"));

  // Checking after each frame catches an uncover that begins even one frame before the scene
  // opens. The 2 s bound keeps a load that never finishes from hanging the test.
  while (!loader->async->isDone() && engine.time().time < started + 2.0) {
    engine.Step(kFrame);
    EXPECT_FALSE(In("Uncovering") && !loader->async->isDone()) << "uncovered before the scene opened";
  }
  EXPECT_TRUE(loader->async->isDone());
  EXPECT_FALSE(loader->async->failed());
  EXPECT_NE(SceneManager::Get().GetSceneByName("ShopDive_lite"), nullptr);
  EXPECT_EQ(SceneManager::Get().sceneCount(), 2) << "added beside the main scene";
  EXPECT_NE(SceneObject::Find("GameManager"), nullptr);
  RunUntil(engine.time().time + 1.0);
  EXPECT_TRUE(In("Clear"));
  EXPECT_EQ(manager->topState(), loadout) << "the state stays on top";
}

TEST_F(SceneLoaderTest, ASceneThatCannotBeLoadedUncoversTheScreenAndChangesNothing) {
  LogCapture log;
  // No scene of this name is in the content folder, so the operation fails. The routine has to
  // uncover all the same, or the player would be left behind the cover.
  loadout->StartRoutine(loader->LoadScene("NoSuchScene", LoadSceneMode::Additive));
  engine.StepFrames(20, kFrame);
  ASSERT_TRUE(loader->async->failed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, loader->async->error()));
  EXPECT_TRUE(In("Clear")) << "the screen was left covered";
  EXPECT_EQ(SceneManager::Get().sceneCount(), 1);
}

TEST_F(SceneLoaderTest, TheLoadingIconSpinsByItsAngleSpeedAndFrameTime) {
  SceneObject* icon = SceneObject::Create("Icon");
  loader->rotator = icon;
  loader->rotatorSpeed = 2;
  engine.StepFrames(2, kFrame);
  EXPECT_NEAR(icon->transform().localEulerAngles().z, 0.0f, 1e-4f) << "spins only when allowed";
  loader->canRotate = true;
  engine.Step(kFrame);
  // Speed 2 over one 0.1 s frame gives 20 degrees, which is 100 degrees per second for each unit
  // of speed. The two frames before canRotate was set add nothing.
  EXPECT_NEAR(icon->transform().localEulerAngles().z, 20.0f, 1e-3f);
}
