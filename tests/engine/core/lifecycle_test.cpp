/*
 * Checks which component callbacks run, and in what order, as objects are created, stepped,
 * switched off and destroyed. Recorder appends its label and the callback's name to the list
 * behind g_calls, which the fixture points at its own member; tests advance frames with
 * engine.Step and compare or clear that list between phases. Component lookup and the pause and
 * quit notices are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"

using namespace engine;

namespace {

// Recorder uses this without a null check, so it can only be used in tests built on LifecycleTest,
// whose constructor sets it.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
  NIMBORA_COMPONENT(Recorder)
 public:
  std::string label = "r";
  void Note(const char* what) { g_calls->push_back(label + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  static void Reflect(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Recorder, "test.Recorder", engine::Component)

class LifecycleTest : public ::testing::Test {
 protected:
  // Runs after both members are built; that is early enough, since no Recorder exists until a test
  // body adds one.
  LifecycleTest() { g_calls = &calls; }
  std::vector<std::string> calls;  // outlives the engine, whose teardown still reports
  Engine engine;
};

TEST_F(LifecycleTest, OrderAcrossCreationFramesDeactivationAndDestruction) {
  SceneObject* o = SceneObject::Create("A");
  auto* r = o->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();

  engine.Step(0.02f);  // exactly one physics step
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  calls.clear();

  o->SetActive(false);
  // A frame spent inactive must leave no trace in the list. Switching back on reports OnEnable at
  // once, with no second Awake or Start.
  engine.Step(0.02f);
  o->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  calls.clear();

  // The Ref turns empty when its target is destroyed, whereas the raw pointer r must not be used
  // after that.
  Ref<Recorder> ref = r;
  Destroy(o);
  EXPECT_TRUE(ref);  // destruction waits for the end of the frame
  // A step of zero length is still a frame: Update and LateUpdate run, no physics step does, and
  // the pending destruction follows them.
  engine.Step(0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
  SceneObject* parent = SceneObject::Create("P");
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("C");
  child->transform().SetParent(&parent->transform());
  // Adding a component below an inactive parent runs no callback, not even Awake. The child's own
  // flag stays true; only its state in the hierarchy is off.
  child->AddComponent<Recorder>();
  engine.Step(0.1f);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  // Waking happens inside SetActive, so the callbacks are expected without a step in between.
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  parent->SetActive(false);  // deactivating a parent disables the components below it
  EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenAfterReenabling) {
  SceneObject* o = SceneObject::Create("A");
  auto* r = o->AddComponent<Recorder>();
  // Awake already ran inside AddComponent, while Start had not. The toggles that follow must not
  // cause a second run of either.
  r->SetEnabled(false);
  engine.Step(0.01f);
  r->SetEnabled(true);
  engine.Step(0.01f);
  r->SetEnabled(false);
  r->SetEnabled(true);
  engine.Step(0.01f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Start"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Awake"), 1);
  auto start = std::find(calls.begin(), calls.end(), "r.Start");
  auto update = std::find(calls.begin(), calls.end(), "r.Update");
  EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  SceneObject* o = SceneObject::Create("A");
  o->AddComponent<Recorder>();
  auto fixedCount = [&] { return std::count(calls.begin(), calls.end(), "r.FixedUpdate"); };
  // At 0.02 s per physics step, 0.1 s makes five.
  engine.Step(0.1f);
  EXPECT_EQ(fixedCount(), 5);
  calls.clear();
  Time::SetTimeScale(0.5f);
  engine.Step(0.1f);
  EXPECT_EQ(fixedCount(), 2);  // 0.05 s of scaled time: two steps, 0.01 carried over
  calls.clear();
  Time::SetTimeScale(0.0f);
  // With time stopped no physics step is due, since the 0.01 s carried over is less than one step;
  // the unscaled delta still reports the full frame.
  engine.Step(0.1f);
  EXPECT_EQ(fixedCount(), 0);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
}

TEST_F(LifecycleTest, DestroyedObjectReadsEmptyAndComponentDestroyLeavesObject) {
  SceneObject* o = SceneObject::Create("A");
  auto* r = o->AddComponent<Recorder>();
  Ref<SceneObject> objectRef = o;
  Ref<Component> componentRef = r;
  // Takes effect without a step and removes just the component; the object and the Ref to it stay
  // valid until the second call.
  DestroyImmediate(*r);
  EXPECT_FALSE(componentRef);
  EXPECT_TRUE(objectRef);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  DestroyImmediate(*o);
  EXPECT_FALSE(objectRef);
}

TEST_F(LifecycleTest, ComponentLookupOnObjectChildrenAndParents) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* mid = SceneObject::Create("Mid");
  SceneObject* leaf = SceneObject::Create("Leaf");
  mid->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&mid->transform());
  auto* top = root->AddComponent<Recorder>();
  auto* deep = leaf->AddComponent<Recorder>();
  // The search begins at the object itself: leaf finds its own component, while mid has none and
  // climbs to the root's.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), deep);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), deep);
  EXPECT_EQ(deep->GetComponent<Recorder>(), deep);
  mid->SetActive(false);
  // Switching mid off makes leaf inactive as well, so the default search sees only the root's
  // component; passing true counts both.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), deep);
}

namespace {
// Keeps its own list rather than using g_calls, so that a live and a sleeping instance can be told
// apart.
class AppListener : public Component {
 public:
  std::vector<std::string> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
};
}  // namespace

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponentsOnly) {
  auto* live = SceneObject::Create("Live")->AddComponent<AppListener>();
  SceneObject* sleeping = SceneObject::Create("Sleeping");
  auto* idle = sleeping->AddComponent<AppListener>();
  // The component was added while the object was still active, so what keeps the notices away is
  // the deactivation, not a missing wake-up.
  sleeping->SetActive(false);
  engine.Step(0.02f);
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  engine.SendApplicationQuit();
  EXPECT_EQ(live->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(idle->seen.empty());
}
