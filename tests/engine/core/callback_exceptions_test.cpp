/*
 * Checks that an exception leaving game code is logged with its source and does not stop the
 * frame. The tests make lifecycle callbacks, routines, wait conditions, event listeners, an engine
 * system and a scene load throw, then compare the captured log with the exact text expected.
 * Thrower writes the callbacks it receives to a list owned by the fixture, reached through g_seen,
 * and g_failIn picks the one that fails. Tally stands beside the failing code and counts updates,
 * which shows that the rest of the frame still ran.
 */
#include "engine/core/callback_guard.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/reflect/type_registry.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // one physics step a frame

// The fixture's constructor points this at its own list before a test creates a Thrower; Hit does
// not check for null.
std::vector<std::string>* g_seen = nullptr;
std::string g_failIn;  // the callback that throws, once

// Notes every callback it gets; the one named by g_failIn throws the first time.
class Thrower : public Component {
  NIMBORA_COMPONENT(Thrower)
 public:
  void Awake() override { Hit("Awake"); }
  void OnEnable() override { Hit("OnEnable"); }
  void Start() override { Hit("Start"); }
  void FixedUpdate() override { Hit("FixedUpdate"); }
  void Update() override { Hit("Update"); }
  void LateUpdate() override { Hit("LateUpdate"); }
  void OnDisable() override { Hit("OnDisable"); }
  void OnDestroy() override { Hit("OnDestroy"); }
  void OnApplicationPause(bool) override { Hit("OnApplicationPause"); }
  void OnApplicationQuit() override { Hit("OnApplicationQuit"); }
  // A lookup of a key that is not there, as a game table might do.
  void Explode() { g_seen->push_back(std::to_string(std::map<std::string, int>().at("missing"))); }
  // Makes Explode callable by name, which is how an event's content listeners reach it.
  static void Reflect(TypeBuilder<Thrower>& t) { t.Op("Explode", &Thrower::Explode); }

 private:
  void Hit(const std::string& what) {
    // Recorded before the throw, so a callback that fails still appears in the list.
    g_seen->push_back(what);
    if (what == g_failIn && !m_thrown) {
      // Set before throwing, so a callback that runs each frame fails only once; otherwise Update
      // would log three errors in the lifecycle test instead of one.
      m_thrown = true;
      throw std::runtime_error("boom in " + what);
    }
  }
  bool m_thrown = false;
};

class Tally : public Component {
  NIMBORA_COMPONENT(Tally)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Thrower, "test.Thrower", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(Tally, "test.Tally", engine::Component)

class CallbackExceptionTest : public ::testing::Test {
 protected:
  CallbackExceptionTest() { g_seen = &seen; }
  // The name is global, so it is cleared to keep the next test's Throwers from failing.
  ~CallbackExceptionTest() override { g_failIn.clear(); }
  std::vector<std::string> seen;  // outlives the engine, whose teardown still reports
  LogCapture log;
};

TEST_F(CallbackExceptionTest, EachLifecycleCallbackThatThrowsIsLoggedAndTheRestGoesOn) {
  // Two frames, the first with Start in front, then pause, quit and a third frame. OnDisable comes
  // from switching the parent off and OnDestroy from destroying it.
  const std::vector<std::string> normal = {"Awake",
                                           "OnEnable",
                                           "Start",
                                           "FixedUpdate",
                                           "Update",
                                           "LateUpdate",
                                           "FixedUpdate",
                                           "Update",
                                           "LateUpdate",
                                           "OnApplicationPause",
                                           "OnApplicationQuit",
                                           "FixedUpdate",
                                           "Update",
                                           "LateUpdate",
                                           "OnDisable",
                                           "OnDestroy"};
  struct Case {
    std::string callback;
    std::vector<std::string> expected;
    bool disabled;  // creation and start failures disable the component
  };
  // A failed Awake skips everything up to OnDestroy, OnDisable included, as the component was
  // never enabled. A failed Start disables the component at once, so OnDisable follows directly
  // and does not come again when the parent is switched off. The other failures change nothing in
  // the sequence.
  const std::vector<Case> cases = {
      {"Awake", {"Awake", "OnDestroy"}, true},
      {"Start", {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}, true},
      {"OnEnable", normal, false},
      {"FixedUpdate", normal, false},
      {"Update", normal, false},
      {"LateUpdate", normal, false},
      {"OnApplicationPause", normal, false},
      {"OnApplicationQuit", normal, false},
      {"OnDisable", normal, false},
      {"OnDestroy", normal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.callback);
    seen.clear();
    log.Clear();
    g_failIn = c.callback;
    // A new engine for each case, so no objects carry over from the case before.
    Engine engine;
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* faulty = SceneObject::Create("Faulty");
    // The parent gives the object the path Holder/Faulty, which the log line must show in full.
    faulty->transform().SetParent(&holder->transform());
    auto* thrower = faulty->AddComponent<Thrower>();
    auto* tally = SceneObject::Create("Neighbour")->AddComponent<Tally>();

    engine.StepFrames(2, kStep);
    engine.SendApplicationPause(true);
    engine.SendApplicationQuit();
    engine.Step(kStep);
    EXPECT_EQ(thrower->enabled(), !c.disabled);
    // Two frames and then one more make 3, whichever callback failed.
    EXPECT_EQ(tally->updates, 3) << "the frame went on";
    holder->SetActive(false);
    // Destroys the child along with its parent, so OnDestroy is recorded before the lists are
    // compared.
    DestroyImmediate(*holder);

    EXPECT_EQ(seen, c.expected);
    const std::vector<LogLine> expectedLog = {
        {LogLevel::Error,
         "Exception in " + c.callback + " of test.Thrower on 'Holder/Faulty': boom in " + c.callback,
         "Holder/Faulty/test.Thrower"}};
    // Compares the whole log, so a second report of the same failure would also fail the case.
    EXPECT_EQ(log.lines(), expectedLog);
  }
}

TEST_F(CallbackExceptionTest, AFailedStartIsNotRetriedWhenReenabled) {
  g_failIn = "Start";
  Engine engine;
  auto* thrower = SceneObject::Create("Faulty")->AddComponent<Thrower>();
  engine.Step(kStep);
  // Enabling again brings OnEnable and then the frame callbacks, with no second Start between
  // them. The first step added no frame callbacks, because the failed Start had already disabled
  // the component.
  thrower->SetEnabled(true);
  engine.Step(kStep);
  EXPECT_EQ(seen, (std::vector<std::string>{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable",
                                            "FixedUpdate", "Update", "LateUpdate"}));
}

namespace {

Routine FailAfterAFrame(std::vector<std::string>& seen) {
  seen.push_back("first");
  co_await NextFrame{};
  // The lookup throws before push_back is reached, so the list gains nothing here.
  seen.push_back(std::to_string(std::map<std::string, int>().at("missing")));
}

Routine OuterAwaitingAFailure(std::vector<std::string>& seen) {
  // The inner exception comes out of this co_await, so the line after it must not run.
  co_await FailAfterAFrame(seen);
  seen.push_back("outer went on");
}

}  // namespace

TEST_F(CallbackExceptionTest, ARoutineThatThrowsEndsWholeAndItsOwnerGoesOn) {
  Engine engine;
  SceneObject* spinner = SceneObject::Create("Spinner");
  auto* owner = spinner->AddComponent<Tally>();
  // The name given here appears in the log; the routine started without one is reported as "a
  // routine".
  RoutineHandle plain = owner->StartRoutine("Spin", FailAfterAFrame(seen));
  RoutineHandle nested = owner->StartRoutine(OuterAwaitingAFailure(seen));
  // Starting runs the body up to its first co_await, so the routine is now waiting for the next
  // frame.
  EXPECT_TRUE(plain.IsRunning());
  engine.StepFrames(3, kStep);

  EXPECT_FALSE(plain.IsRunning());
  EXPECT_FALSE(nested.IsRunning());
  // One entry from the plain routine and one from the inner routine of the nested pair.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"})) << "the outer routine stops with the inner";
  // The nested pair gives a single line, not one for each level. The text "map::at" is the
  // standard library's own message, so these expectations depend on the library in use.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Exception in routine 'Spin' of test.Tally on 'Spinner': map::at",
                                      "Exception in a routine of test.Tally on 'Spinner': map::at"}));
  EXPECT_EQ(owner->updates, 3);
  EXPECT_TRUE(owner->enabled());
}

TEST_F(CallbackExceptionTest, AWaitConditionThatThrowsStopsItsRoutine) {
  Engine engine;
  auto* owner = SceneObject::Create("Waiter")->AddComponent<Tally>();
  int checks = 0;
  auto condition = [&checks]() -> bool {
    // The first check returns false and the second throws. Four frames are stepped, so a count
    // that stays at 2 shows the condition is not asked again.
    if (++checks == 2) throw std::runtime_error("no such state");
    return false;
  };
  // The condition is passed as a parameter, which the coroutine frame copies. A capture would
  // belong to the temporary lambda and be gone by the time the routine resumed.
  RoutineHandle handle =
      owner->StartRoutine("Wait", [](auto ready) -> Routine { co_await WaitUntil(ready); }(condition));
  engine.StepFrames(4, kStep);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(
      log.Messages(LogLevel::Error),
      (std::vector<std::string>{
          "Exception in the wait condition of routine 'Wait' of test.Tally on 'Waiter': no such state"}));
}

TEST_F(CallbackExceptionTest, ListenersThatThrowLeaveTheOthersToRun) {
  Engine engine;
  SceneObject* target = SceneObject::Create("Target");
  target->AddComponent<Thrower>();
  auto* other = SceneObject::Create("Other")->AddComponent<Tally>();
  // Drops the Awake and OnEnable entries that adding the Thrower has just recorded.
  seen.clear();

  Event<> event;
  event.AddListener([] { throw std::runtime_error("listener failed"); });
  // Naming an owner lets the log say whose listener failed; the one above has none and is reported
  // without a component.
  event.AddListener(other, [] { throw std::logic_error("Failed to grow pool"); });
  event.AddListener([&] { seen.push_back("code listener"); });
  // Added twice, so the second error line proves that one failing content listener does not stop
  // the next.
  event.contentListeners().push_back({target->GetComponent<Thrower>(), "Explode", nullptr});
  event.contentListeners().push_back({target->GetComponent<Thrower>(), "Explode", nullptr});
  event.Invoke();

  // Explode adds nothing because its lookup throws first, so only the listener between the failing
  // ones leaves an entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"code listener"}));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Exception in a listener of an event: listener failed",
                "Exception in a listener of an event of test.Tally on 'Other': Failed to grow pool",
                "Exception in operation 'Explode' of test.Thrower on 'Target': map::at",
                "Exception in operation 'Explode' of test.Thrower on 'Target': map::at",
            }));
}

namespace {

class FailingSystem : public EngineSystem {
 public:
  void BeforeFrame() override { throw std::runtime_error("device lost"); }
};

// Throws from Update after destroying itself at once: the report cannot name it any more.
class SelfDestroyer : public Component {
  NIMBORA_COMPONENT(SelfDestroyer)
 public:
  void Update() override {
    DestroyImmediate(*this);
    // The component is already destroyed here, so nothing from this line on may touch its members.
    throw std::runtime_error("gone");
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(SelfDestroyer, "test.SelfDestroyer", engine::Component)

TEST_F(CallbackExceptionTest, FailuresOutsideAComponentAreReportedToo) {
  Engine engine;
  // Asking for the system is enough to have the engine call its BeforeFrame.
  engine.GetSystem<FailingSystem>();
  auto* tally = SceneObject::Create("Tally")->AddComponent<Tally>();
  SceneObject::Create("Doomed")->AddComponent<SelfDestroyer>();
  // Taken as a difference, so failures counted before this step do not matter.
  const long before = CallbackFailureCount();
  engine.Step(kStep);

  EXPECT_EQ(tally->updates, 1);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Exception in BeforeFrame of an engine system: device lost",
                                      "Exception in Update of a component that the call destroyed: gone"}));
  EXPECT_EQ(CallbackFailureCount() - before, 2);
}

namespace {

// Opens a scene by name from its frame, as a menu button would.
class SceneOpener : public Component {
  NIMBORA_COMPONENT(SceneOpener)
 public:
  // No file is written for this scene, so the load throws inside the callback.
  void Update() override { SceneManager::Get().LoadScene("Missing"); }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(SceneOpener, "test.SceneOpener", engine::Component)

TEST_F(CallbackExceptionTest, BrokenContentMetInACallbackIsLoggedWithTheFileAndTheGameGoesOn) {
  // Declared before the engine, so the folder is still there while the engine shuts down.
  test::TempContent content;
  Engine engine;
  SceneObject::Create("Menu")->AddComponent<SceneOpener>();
  auto* tally = SceneObject::Create("Tally")->AddComponent<Tally>();
  engine.StepFrames(2, kStep);
  EXPECT_EQ(tally->updates, 2);
  const std::vector<std::string> errors = log.Messages(LogLevel::Error);
  // A failing Update does not disable the component, so it asks again in the second frame and
  // fails again.
  ASSERT_EQ(errors.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(errors[0].rfind("Exception in Update of test.SceneOpener on 'Menu': ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("Missing.json"), std::string::npos) << errors[0];
}
