#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class Host : public Component {};

// Never finishes by itself, so the counter shows exactly how often it was resumed: once at the
// start and once per frame until something stops it.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame{};
  }
}

Routine WaitThenMark(float seconds, bool& done) {
  co_await WaitSeconds{seconds};
  done = true;
}

Routine Inner(std::vector<int>& log) {
  log.push_back(2);
  co_await NextFrame{};
  log.push_back(3);
}

Routine Outer(std::vector<int>& log) {
  log.push_back(1);
  // Inner runs at once up to its first wait, giving 1, 2. When it ends in the next frame, Outer
  // carries on in that same frame, so 3 and 4 arrive together.
  co_await Inner(log);
  log.push_back(4);
}

}  // namespace

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are built in the order written: the object needs the engine above it, and the host
  // needs the object.
  SceneObject* object = SceneObject::Create("host");
  Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
  int counter = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(counter));
  EXPECT_EQ(counter, 1);
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_EQ(counter, 3);
  EXPECT_TRUE(handle.IsRunning());
  host->StopRoutine(handle);
  engine.Step(0.016f);
  EXPECT_EQ(counter, 3);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScale) {
  struct Case {
    float timeScale;
    int framesBeforeDone;  // frames of 0.1 s real time
  };
  // At scale 0.5 a 0.1 s frame adds 0.05 s of scaled time, so a wait of 1 s takes 20 frames
  // instead of 10. The loop stops one frame short to catch an early finish.
  for (const Case c : {Case{1.0f, 10}, Case{0.5f, 20}}) {
    Time::SetTimeScale(c.timeScale);
    bool done = false;
    host->StartRoutine(WaitThenMark(1.0f, done));
    for (int i = 0; i < c.framesBeforeDone - 1; ++i) engine.Step(0.1f);
    EXPECT_FALSE(done) << "time scale " << c.timeScale;
    engine.Step(0.1f);
    EXPECT_TRUE(done) << "time scale " << c.timeScale;
  }
  Time::SetTimeScale(0.0f);
  bool held = false;
  host->StartRoutine(WaitThenMark(0.5f, held));
  engine.StepFrames(50, 0.1f);
  EXPECT_FALSE(held);
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScaleAndConditionsArePolled) {
  Time::SetTimeScale(0.0f);
  bool realDone = false;
  bool flag = false;
  bool conditionDone = false;
  // A coroutine lambda's captures live in the lambda object, not in the coroutine, so it needs a
  // name that outlives the routine; a temporary would leave it reading dead captures.
  auto real = [&]() -> Routine {
    co_await WaitRealSeconds{0.3f};
    realDone = true;
  };
  auto cond = [&]() -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    conditionDone = true;
  };
  host->StartRoutine(real());
  host->StartRoutine(cond());
  engine.StepFrames(3, 0.1f);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(conditionDone);
  flag = true;
  engine.Step(0.1f);
  EXPECT_TRUE(conditionDone);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheOuter) {
  std::vector<int> log;
  host->StartRoutine(Outer(log));
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  engine.Step(0.02f);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesAndStopByName) {
  int a = 0, b = 0;
  host->StartRoutine("count", CountFrames(a));
  host->StartRoutine("other", CountFrames(b));
  host->StopRoutine("count");
  engine.Step(0.02f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // Deactivation ends the routine for good: switching the object back on does not resume it, and b
  // stays at 2.
  object->SetActive(false);
  object->SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(b, 2);

  int c = 0;
  host->StartRoutine(CountFrames(c));
  Destroy(object);
  engine.Step(0.02f);  // runs once more in the frame of the destroy request
  engine.Step(0.02f);
  EXPECT_EQ(c, 2);
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterTheNextStep) {
  // -1 stands for "not resumed yet", a value the step count cannot take.
  int64_t stepAtResume = -1;
  auto r = [&]() -> Routine {
    co_await NextPhysicsStep{};
    stepAtResume = engine.time().physicsStepCount;
  };
  host->StartRoutine(r());
  engine.Step(0.01f);  // no physics step yet
  EXPECT_EQ(stepAtResume, -1);
  // The two steps of 0.01 s add up to the first physics step, hence the count of 1.
  engine.Step(0.01f);
  EXPECT_EQ(stepAtResume, 1);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
  object->SetActive(false);
  int counter = 0;
  // Not even the part before the first wait runs, and the handle returned reports nothing running.
  RoutineHandle handle = host->StartRoutine(CountFrames(counter));
  EXPECT_EQ(counter, 0);
  EXPECT_FALSE(handle.IsRunning());
}

namespace {
// A condition that owns what it reads, named before the wait as WaitUntil asks.
Routine WaitForShared(std::shared_ptr<bool> flag, bool& done) {
  auto ready = [flag] { return *flag; };
  co_await WaitUntil(ready);
  done = true;
}
}  // namespace

TEST_F(RoutineTest, NamedConditionOwningItsCapturesIsSafe) {
  auto flag = std::make_shared<bool>(false);
  bool done = false;
  host->StartRoutine(WaitForShared(flag, done));
  engine.Step(0.02f);
  *flag = true;
  engine.Step(0.02f);
  EXPECT_TRUE(done);
  // Only the test's own pointer is left, so the finished routine has released both its parameter
  // and the copies held by the condition.
  EXPECT_EQ(flag.use_count(), 1);
}

namespace {
// Counts its frames and, on the frame it is told to, stops routines of its owner.
Routine CountThenStop(int& counter, const int& stopOnFrame, Host& owner) {
  for (;;) {
    if (++counter == stopOnFrame) owner.StopAllRoutines();
    co_await NextFrame{};
  }
}
}  // namespace

// A stop reaches exactly the routines it names: one by its handle, an owner's by name, or all of
// an owner's; another owner's routine of the same name runs on.
TEST_F(RoutineTest, EachStopEndsOnlyTheRoutinesItNames) {
  enum class Stop { Handle, Name, All };
  const struct {
    Stop stop;
    bool sameNameRuns, otherNameRuns;
  } cases[] = {{Stop::Handle, true, true}, {Stop::Name, false, true}, {Stop::All, false, false}};
  for (const auto& c : cases) {
    Host* elsewhere = SceneObject::Create("elsewhere")->AddComponent<Host>();
    int stopped = 0, sameName = 0, otherName = 0, elsewhereSameName = 0;
    const RoutineHandle handle = host->StartRoutine("count", CountFrames(stopped));
    host->StartRoutine("count", CountFrames(sameName));
    host->StartRoutine("other", CountFrames(otherName));
    elsewhere->StartRoutine("count", CountFrames(elsewhereSameName));
    if (c.stop == Stop::Handle) host->StopRoutine(handle);
    if (c.stop == Stop::Name) host->StopRoutine("count");
    if (c.stop == Stop::All) host->StopAllRoutines();
    engine.Step(0.02f);
    const int stop = static_cast<int>(c.stop);
    EXPECT_EQ(stopped, 1) << stop;
    EXPECT_EQ(sameName, c.sameNameRuns ? 2 : 1) << stop;
    EXPECT_EQ(otherName, c.otherNameRuns ? 2 : 1) << stop;
    EXPECT_EQ(elsewhereSameName, 2) << stop;
    host->StopAllRoutines();
    DestroyImmediate(elsewhere->sceneObject());
  }
}

// A routine that stops its owner's routines, itself among them, finishes its step and is then let
// go: neither it nor the routine it stopped runs again.
TEST_F(RoutineTest, ARoutineStoppingItsOwnersRoutinesEndsThemAfterItsStep) {
  int stopper = 0, other = 0;
  const int stopOnFrame = 2;
  host->StartRoutine(CountFrames(other));
  const RoutineHandle handle = host->StartRoutine(CountThenStop(stopper, stopOnFrame, *host));
  engine.Step(0.02f);  // the stopper's second step stops both
  EXPECT_EQ(stopper, 2);
  EXPECT_EQ(other, 2);
  EXPECT_FALSE(handle.IsRunning());
  engine.Step(0.02f);
  EXPECT_EQ(stopper, 2);
  EXPECT_EQ(other, 2);
}
