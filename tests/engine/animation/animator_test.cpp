/*
 * Checks the Animator's state machine by building controllers from JSON text, stepping the engine
 * and comparing what was recorded. Test components and state behaviours, registered under names
 * that the JSON refers to, append lines to a shared log as events arrive and states change. The
 * fixture must point that log at its own list before the engine steps. Other tests read
 * parameters, captured error messages or animated values instead, and one feeds faulty graphs to
 * the loader and compares the reasons it gives.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/animation_system.h"
#include "engine/content/asset_file.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

// The log is reached through a global because the behaviours are created by the engine from their
// type names, so a test has no chance to hand them a pointer. It must point at a live list before
// an event or behaviour runs.
std::vector<std::string>* g_log = nullptr;

// Receives animation events and writes down when they arrived.
class Selector : public Component {
  NIMBORA_COMPONENT(Selector)
 public:
  // The frame number lets a test check on which step an event fired as well as in what order.
  void StartLevel() { g_log->push_back("StartLevel@" + std::to_string(Time::FrameCount())); }
  void Shout(int n) { g_log->push_back("Shout " + std::to_string(n)); }
  void Fail() { throw std::out_of_range("map::at"); }
  static void Reflect(TypeBuilder<Selector>& t) {
    // An event's "operation" is looked up by the names given here, so they must match the JSON in
    // the tests.
    t.Op("StartLevel", &Selector::StartLevel).Op("Shout", &Selector::Shout).Op("Fail", &Selector::Fail);
  }
};

class NoteState : public StateMachineBehaviour {
 public:
  std::string label;
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
    g_log->push_back("enter " + *s.name + "@" + std::to_string(Time::FrameCount()));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override {
    g_log->push_back("exit " + *s.name + "@" + std::to_string(Time::FrameCount()));
  }
  static void Reflect(TypeBuilder<NoteState>& t) { t.Field("label", &NoteState::label); }
};

// Sets an integer parameter when its state is entered.
class PickPose : public StateMachineBehaviour {
 public:
  std::string parameter;
  int value = 0;
  // The parameter changes while the state is being entered, early enough for a transition out of
  // that state to see it in the same step.
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.SetInteger(parameter, value); }
  static void Reflect(TypeBuilder<PickPose>& t) {
    t.Field("parameter", &PickPose::parameter).Field("value", &PickPose::value);
  }
};

class FaultyState : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo&) override { throw std::runtime_error("no pose"); }
};

// Destroys its object from inside an animation event.
class Vanisher : public Component {
  NIMBORA_COMPONENT(Vanisher)
 public:
  // Destroys at once rather than at the end of the frame, so the animator loses its object while
  // it is still working through its events.
  void Vanish() { DestroyImmediate(sceneObject()); }
  static void Reflect(TypeBuilder<Vanisher>& t) { t.Op("Vanish", &Vanisher::Vanish); }
};

}  // namespace

// The quoted names are the ones JSON uses as "type" and the ones that appear in error messages, so
// renaming one changes the expected texts below.
NIMBORA_REGISTER_LOCAL_COMPONENT(Vanisher, "test.Vanisher", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(Selector, "test.Selector", engine::Component)
NIMBORA_REGISTER_STATE_BEHAVIOUR(NoteState, "test.NoteState")
NIMBORA_REGISTER_STATE_BEHAVIOUR(PickPose, "test.PickPose")
NIMBORA_REGISTER_STATE_BEHAVIOUR(FaultyState, "test.FaultyState")

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() { g_log = &log; }

  // Puts a Selector beside the Animator so that events have a receiver on the same object. The
  // returned pointer belongs to the scene object and is valid only while that object lives.
  Animator* Make(const char* controllerJson) {
    AssetFileContext ctx("selector.json");
    SceneObject* o = SceneObject::Create("Selector");
    o->AddComponent<Selector>();
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(
        AnimatorController::FromDescription("selector", nlohmann::json::parse(controllerJson), ctx));
    return animator;
  }

  // Declared before the engine, so it is destroyed after it: a behaviour that runs while the
  // engine shuts down would still find the list alive.
  std::vector<std::string> log;
  Engine engine;
};

// The power-up selector: opens on a trigger, closes on another, and says when it has closed.
constexpr const char* kSelector = R"({
  "parameters": [{"name": "InventoryOpenAnimation", "type": "trigger"},
                 {"name": "InventoryCloseAnimation", "type": "trigger"}],
  "states": [
    {"name": "Hidden", "behaviours": [{"type": "test.NoteState"}],
     "transitions": [{"to": "Open", "when": ["InventoryOpenAnimation"]}]},
    {"name": "Open", "clip": {"length": 0.3, "curves": [{"property": "scale.x", "curve": [[0, 0], [0.3, 1]]}]},
     "behaviours": [{"type": "test.NoteState", "label": "open"}],
     "transitions": [{"to": "Closing", "when": ["InventoryCloseAnimation"]}]},
    {"name": "Closing", "clip": {"length": 0.5, "events": [{"time": 0.5, "operation": "StartLevel"}]},
     "behaviours": [{"type": "test.NoteState"}],
     "transitions": [{"to": "Hidden", "exitTime": 1.0}]}
  ]})";

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndBehavioursHearEnterAndExit) {
  Animator* a = Make(kSelector);
  engine.Step(0.1f);  // frame 1: enters the default state
  EXPECT_TRUE(a->IsInState("Hidden"));
  a->SetTrigger("InventoryOpenAnimation");
  EXPECT_TRUE(a->IsTriggerSet("InventoryOpenAnimation"));
  engine.Step(0.1f);  // frame 2: the trigger is used at once
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_FALSE(a->IsTriggerSet("InventoryOpenAnimation")) << "a used trigger is spent";
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 0.0f) << "the new state starts at its clip's start";
  engine.Step(0.15f);
  // The scale curve runs from 0 to 1 over 0.3 s, so 0.15 s is halfway.
  EXPECT_NEAR(a->transform().localScale().x, 0.5f, 1e-5);
  // The old state's exit comes before the new state's enter, and both belong to the frame that
  // used the trigger.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Hidden@1", "exit Hidden@2", "enter Open@2"}));
}

TEST_F(AnimatorTest, ClosingEventFiresWhenTheClipEndsAndExitTimeLeadsOn) {
  Animator* a = Make(kSelector);
  engine.Step(0.1f);
  a->SetTrigger("InventoryOpenAnimation");
  engine.Step(0.1f);  // frame 2: Open
  // A parameter can be addressed by the hash of its name as well as by the name itself.
  a->SetTrigger(Animator::StringToHash("InventoryCloseAnimation"));
  engine.Step(0.1f);  // frame 3: Closing at 0
  log.clear();
  engine.StepFrames(4, 0.1f);  // frames 4-7: 0.4 s into the 0.5 s clip
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.empty()) << log.front();
  engine.Step(0.1f);  // frame 8: 0.5 s, the end
  // An exitTime of 1.0 is one whole clip, here 0.5 s. The event on the clip's last moment has to
  // be fired before the transition leaves the state, or it would be lost.
  EXPECT_EQ(log, (std::vector<std::string>{"StartLevel@8", "exit Closing@8", "enter Hidden@8"}));
  engine.StepFrames(5, 0.1f);
  EXPECT_EQ(log.size(), 3u) << "the event fires once";
}

TEST_F(AnimatorTest, ConditionsOnBoolIntAndFloatParameters) {
  Animator* a = Make(R"({
    "parameters": [{"name": "Dead", "type": "bool"}, {"name": "Lives", "type": "int", "default": 3},
                   {"name": "Speed", "type": "float"}],
    "states": [{"name": "Run", "transitions": [
                   {"to": "Dead", "when": ["Dead", {"parameter": "Lives", "mode": "less", "value": 1}]},
                   {"to": "Fast", "when": [{"parameter": "Speed", "mode": "greater", "value": 0.5}]}]},
               {"name": "Fast", "transitions": [{"to": "Run", "when": [{"parameter": "Speed", "mode": "less", "value": 0.5}]}]},
               {"name": "Dead"}]})");
  EXPECT_EQ(a->GetInteger("Lives"), 3);
  a->SetBool("Dead", true);
  // Both conditions of a transition must hold: Dead is true, but Lives is 3 and not below 1. Speed
  // is still too low for the other way out.
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Run")) << "dead only with no lives left";
  a->SetInteger("Lives", 0);
  a->SetBool("Dead", false);
  a->SetFloat("Speed", 0.8f);
  // Now Lives is 0 but Dead is false, so the first transition fails again and the second is taken,
  // as 0.8 is above 0.5.
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Fast"));
  a->SetFloat("Speed", 0.2f);
  a->SetBool(Animator::StringToHash("Dead"), true);
  EXPECT_TRUE(a->GetBool("Dead"));
  // The conditions for Dead already hold here, but Fast leads only to Run. One transition is made
  // per step, so Dead is reached on the next.
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Run"));
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Dead"));
}

TEST_F(AnimatorTest, BehaviourSetsAParameterOnEnterAndAnyStateTransitionsComeFirst) {
  Animator* a = Make(R"({
    "parameters": [{"name": "pose", "type": "int"}, {"name": "Hit", "type": "trigger"}],
    "states": [{"name": "Idle", "behaviours": [{"type": "test.PickPose", "parameter": "pose", "value": 2}],
                "transitions": [{"to": "Wave", "when": [{"parameter": "pose", "mode": "equals", "value": 2}], "exitTime": 0}]},
               {"name": "Wave"},
               {"name": "Hurt", "clip": {"length": 0.2}, "transitions": [{"to": "Idle", "exitTime": 1}]}],
    "anyState": [{"to": "Hurt", "when": ["Hit"], "canTransitionToSelf": false}]})");
  // One step does three things: it enters Idle, lets the behaviour set pose to 2, and follows the
  // transition that waits for that value. Entering the default state does not use up the step's
  // one transition.
  engine.Step(0.1f);
  EXPECT_EQ(a->GetInteger("pose"), 2);
  EXPECT_TRUE(a->IsInState("Wave"));
  a->SetTrigger("Hit");
  // Wave has no transitions of its own, so only the anyState entry can lead out of it.
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Hurt"));
  a->SetTrigger("Hit");
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Hurt")) << "no restart into itself";
  // A transition that is refused does not spend its trigger. Left set, it would lead back to Hurt
  // as soon as another state was current, hence the reset that follows.
  EXPECT_TRUE(a->IsTriggerSet("Hit"));
  a->ResetTrigger("Hit");
  // Hurt began at 0 on the step that entered it, so this is the second 0.1 s of its 0.2 s clip.
  engine.Step(0.1f);  // 0.2 s: back to idle; one transition a step
  EXPECT_TRUE(a->IsInState("Idle"));
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Wave"));
}

TEST_F(AnimatorTest, EventsCarryArgumentsAndLoopingClipsRepeatThem) {
  Animator* a = Make(R"({"states": [{"name": "Loop", "clip": {"length": 1, "loop": true,
      "events": [{"time": 0, "operation": "Shout", "argument": 1}, {"time": 0.5, "operation": "Shout", "argument": 2}]}}]})");
  engine.StepFrames(5, 0.25f);  // 0 .. 1.0 s
  // The event at 0 fires when the clip begins and again when the loop comes round at 1 s, which
  // gives the third entry.
  EXPECT_EQ(log, (std::vector<std::string>{"Shout 1", "Shout 2", "Shout 1"}));
  a->speed = 0.0f;
  // These steps add up to 1.25 s, more than a full loop, so both events would repeat if the speed
  // of 0 did not hold the clip.
  engine.StepFrames(5, 0.25f);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(AnimatorTest, AnEventArgumentItsReceiverCannotTakeIsLoggedAndTheClipGoesOn) {
  LogCapture capture;
  Make(R"({"states": [{"name": "A", "clip": {"length": 1,
      "events": [{"time": 0.1, "operation": "Shout", "argument": "loud"}, {"time": 0.2, "operation": "Shout", "argument": 4}]}}]})");
  // The two steps cover 0.3 s together, past both event times. The text argument does not fit an
  // int parameter, so that call is dropped and the later one still arrives.
  engine.StepFrames(2, 0.15f);
  EXPECT_EQ(log, (std::vector<std::string>{"Shout 4"}));
  EXPECT_EQ(
      capture.Messages(LogLevel::Error),
      (std::vector<std::string>{
          "Animation event 'Shout' of clip 'A' has an argument \"loud\" that test.Selector cannot take"}));
}

TEST_F(AnimatorTest, EventsAndBehavioursThatThrowAreLoggedAndTheClipGoesOn) {
  LogCapture capture;
  Make(R"({"states": [{"name": "A", "behaviours": [{"type": "test.FaultyState"}, {"type": "test.NoteState"}],
      "clip": {"length": 1, "events": [{"time": 0.1, "operation": "Fail"}, {"time": 0.2, "operation": "Shout", "argument": 2}]}}]})");
  engine.StepFrames(2, 0.15f);
  // FaultyState comes first in the list, so the NoteState entry shows that one behaviour's
  // exception does not keep the next from being told. The event after Fail is delivered in the
  // same way.
  EXPECT_EQ(log, (std::vector<std::string>{"enter A@1", "Shout 2"}));
  EXPECT_EQ(capture.Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Exception in OnStateEnter of a state behaviour of Animator on 'Selector': no pose",
                "Exception in animation event 'Fail' of clip 'A' of test.Selector on 'Selector': map::at"}));
}

TEST_F(AnimatorTest, PausedGameTimeStopsItUnlessItRunsOnRealTime) {
  Animator* a = Make(R"({"states": [{"name": "Fade", "clip": {"length": 1,
      "curves": [{"property": "Camera.orthographicSize", "curve": [[0, 0, 10, 10], [1, 10, 10, 10]]}]}}]})");
  auto* camera = a->sceneObject().AddComponent<Camera>();
  // A timeScale of 0 makes game time stand still while the engine goes on stepping, so the clip is
  // held at its start.
  engine.time().timeScale = 0.0f;
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 0.0f);
  a->unscaledTime = true;
  engine.Step(0.25f);
  // The curve rises 10 a second, so one step of 0.25 s gives 2.5. The two paused steps before it
  // are not made up for.
  EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-4);
}

TEST_F(AnimatorTest, UnknownParametersWarnAndReEnablingStartsOver) {
  LogCapture capture;
  Animator* a = Make(kSelector);
  a->SetTrigger("Nope");
  a->SetBool("InventoryOpenAnimation", true);  // a trigger, not a bool
  // One warning is for the name that does not exist and one for setting a trigger as if it were a
  // bool.
  EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 2u);
  a->SetTrigger("InventoryOpenAnimation");
  engine.Step(0.1f);
  // The default state is entered and left within this one step, because the trigger was already
  // waiting.
  EXPECT_TRUE(a->IsInState("Open"));
  a->sceneObject().SetActive(false);
  // Activating again discards the current state. The trigger was spent on the way to Open, so the
  // next step rests in Hidden.
  a->sceneObject().SetActive(true);
  engine.Step(0.1f);
  EXPECT_TRUE(a->IsInState("Hidden"));
}

TEST_F(AnimatorTest, ControllerFromContentListsClipsAndRejectsBadGraphs) {
  test::TempContent content;
  content.Write("animations/fade_in.json", R"({"length": 0.75})");
  content.Write("animators/loading.json", R"({
    "parameters": [{"name": "startLoading", "type": "trigger"}, {"name": "finishLoading", "type": "trigger"}],
    "states": [{"name": "In", "clip": "fade_in", "transitions": [{"to": "Out", "when": ["finishLoading"]}]},
               {"name": "Out", "clip": {"length": 0.4}}]})");
  AssetFileContext ctx("scene.json");
  auto controller = AnimatorController::FromContent("loading", ctx);
  // Clips named by a file and clips written inside a state are both listed. The first is fade_in,
  // used by the first state, with its length read from its own file.
  ASSERT_EQ(controller->animationClips().size(), 2u);
  EXPECT_FLOAT_EQ(controller->animationClips()[0]->length, 0.75f);

  // Pairs a description with a piece of the message it must be refused with. Where a fault lies
  // deep inside, the piece includes the path to it, as in states[0].behaviours[0].value, so that
  // path is part of what is checked.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "when": []}]}]})", "no state 'B'"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "needs conditions"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": ["x"]}]}]})", "no parameter 'x'"},
      {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": ["n"]}]}]})",
       "mode 'if' does not suit parameter 'n'"},
      {R"({"parameters": [{"name": "n", "type": "vector"}], "states": [{"name": "A"}]})",
       "unknown parameter type"},
      {R"({"states": [{"name": "A", "behaviours": [{"type": "Missing"}]}]})",
       "unknown state behaviour 'Missing'"},
      {R"({"states": [{"name": "A", "behaviours": [{"type": "test.PickPose", "value": "x"}]}]})",
       "states[0].behaviours[0].value': expected a whole number"},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "colour", "curve": []}]}}]})",
       "cannot animate 'colour'"},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "operation": "X"}]}}]})",
       "lies after the clip's end"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
      {R"({"states": [{"name": "A", "clip": "nowhere"}]})", "no animation clip 'nowhere'"},
  };
  for (const auto& [text, expected] : bad) {
    try {
      AnimatorController::FromDescription("bad", nlohmann::json::parse(text), ctx);
      // Reached only if the faulty graph loaded. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << text << " loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(AnimatorTest, AnEventThatDestroysItsObjectEndsTheStepSafely) {
  Animator* a = Make(R"({"states": [{"name": "A", "clip": {"length": 1,
      "events": [{"time": 0.1, "operation": "Vanish"}, {"time": 0.2, "operation": "StartLevel"}]}}]})");
  a->sceneObject().AddComponent<Vanisher>();
  // The Ref turns false once its object is destroyed, while the plain Animator pointer must not be
  // used after that.
  Ref<SceneObject> object(&a->sceneObject());
  engine.Step(0.05f);
  // StartLevel at 0.2 s lies within this step too, but it must not reach the Selector, which went
  // with the object.
  engine.Step(0.3f);  // passes both events; the first destroys the object at once
  EXPECT_FALSE(object);
  EXPECT_TRUE(log.empty()) << log.front();
}
