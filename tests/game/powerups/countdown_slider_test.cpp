/*
 * Checks a countdown bar that drains over its time, switches the game manager to a chosen state
 * and hides itself. The bar must fall below zero before it switches; a hold suppresses the switch
 * but not the counting. Hiding the bar restores its full time for the next showing. Each test
 * activates the bar object, steps frames of 0.125 s and reads the manager's top state.
 */
#include "game/powerups/countdown_slider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/frame/game_manager.h"

using namespace engine;

namespace {

// A game state that only knows its name.
class NamedState : public AState {
  // Gives the class the type information through which the registration below makes it known as an
  // AState.
  NIMBORA_COMPONENT(NamedState)
 public:
  GameStateName stateName = GameStateName::GAME;
  void Enter(AState*) override {}
  void Exit(AState*) override {}
  void Tick() override {}
  GameStateName GetName() const override { return stateName; }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(NamedState, "test.NamedState", AState)

namespace {

// A run in the game state, with a second-chance popup whose bar of 1 s leads to the game over.
class CountdownSliderTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;  // exact in binary: the bar reaches 0 exactly

  CountdownSliderTest() {
    SceneObject* managerObject = SceneObject::Create("GameManager");
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<GameManager>();
    // GAME goes in first, and the tests rely on it being the top state once the manager is
    // activated.
    for (GameStateName name : {GameStateName::GAME, GameStateName::GAMEOVER}) {
      auto* state = SceneObject::Create(std::string(ToString(name)))->AddComponent<NamedState>();
      state->stateName = name;
      manager->states.push_back(state);
    }
    managerObject->SetActive(true);

    // Stays hidden until a test shows it, so the countdown starts at a known frame.
    barObject->SetActive(false);
    bar = barObject->AddComponent<CountdownSlider>();
    bar->slider = barObject->AddComponent<Slider>();
    bar->time = 1.0f;
    bar->gameState = GameStateName::GAMEOVER;
  }

  GameStateName State() const { return manager->topState()->GetName(); }

  Engine engine;
  LogCapture log;
  GameManager* manager = nullptr;
  SceneObject* barObject = SceneObject::Create("SecondChance/Bar");
  CountdownSlider* bar = nullptr;
};

TEST_F(CountdownSliderTest, TheBarDrainsAndThenSwitchesToItsStateAndHides) {
  barObject->SetActive(true);
  // Four frames of 0.125 s take 0.5 s off the full second.
  engine.StepFrames(4, kFrame);
  EXPECT_EQ(bar->slider->maxValue(), 1.0f);
  EXPECT_EQ(bar->slider->value(), 0.5f);
  engine.StepFrames(4, kFrame);  // at 0: not yet run out
  EXPECT_EQ(State(), GameStateName::GAME);
  EXPECT_TRUE(barObject->activeSelf());

  // The ninth frame takes the time from 0 to -0.125, and that triggers the switch.
  engine.Step(kFrame);
  EXPECT_EQ(State(), GameStateName::GAMEOVER);
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_EQ(bar->time, 1.0f);  // full again for the next showing
}

TEST_F(CountdownSliderTest, AHeldBarGoesOnCountingButNeverSwitches) {
  barObject->SetActive(true);
  bar->SetForceStopTimer(true);
  // 24 frames are 3 s, so the time runs from 1 down to -2 while the slider stops at its minimum.
  engine.StepFrames(24, kFrame);
  EXPECT_EQ(bar->time, -2.0f);
  EXPECT_EQ(bar->slider->value(), bar->slider->minValue());
  EXPECT_EQ(State(), GameStateName::GAME);
  EXPECT_TRUE(barObject->activeSelf());

  // One hide and show resets both the time and the hold, so the bar switches after nine frames as
  // usual.
  barObject->SetActive(false);
  barObject->SetActive(true);
  EXPECT_EQ(bar->time, 1.0f);
  EXPECT_FALSE(bar->ForceStopTimer());
  engine.StepFrames(9, kFrame);
  EXPECT_EQ(State(), GameStateName::GAMEOVER);
}

TEST_F(CountdownSliderTest, PopupControlsHoldTheBarThroughItsOperation) {
  barObject->SetActive(true);
  const nlohmann::json hold = true;
  // Calls the setter by name with a JSON argument, so the name and the bool parameter must stay as
  // they are for callers that go through reflection.
  ASSERT_TRUE(bar->GetType().Invoke(*bar, "SetForceStopTimer", &hold));
  engine.StepFrames(20, kFrame);
  EXPECT_EQ(State(), GameStateName::GAME);
}

// At scale 1 a frame takes 0.125 s, so 8 frames reach 0 and the 9th switches. At 0.5 it takes
// 0.0625 s, which makes 16 and 17. At 0 nothing is taken, and the test gives up after 100 frames.
struct TimeScaleCase {
  float timeScale;
  int framesToSwitch;  // -1: never within 100 frames
};

class CountdownSliderTimeScaleTest : public CountdownSliderTest,
                                     public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(CountdownSliderTimeScaleTest, SlowMotionAndPauseStretchTheTime) {
  Time::SetTimeScale(GetParam().timeScale);
  barObject->SetActive(true);
  int frames = 0;
  while (State() == GameStateName::GAME && frames < 100) {
    engine.Step(kFrame);
    ++frames;
  }
  EXPECT_EQ(State() == GameStateName::GAME ? -1 : frames, GetParam().framesToSwitch);
}

INSTANTIATE_TEST_SUITE_P(Scales, CountdownSliderTimeScaleTest,
                         ::testing::Values(TimeScaleCase{1.0f, 9}, TimeScaleCase{0.5f, 17},
                                           TimeScaleCase{0.0f, -1}));

// The full time must be saved before the first frame, or the early hide would restore a wrong
// value. Eight frames bring a full bar exactly to 0, so a shorter time would already have
// switched.
TEST_F(CountdownSliderTest, ABarHiddenBeforeItsFirstFrameKeepsItsFullTime) {
  barObject->SetActive(true);
  barObject->SetActive(false);
  barObject->SetActive(true);
  engine.StepFrames(8, kFrame);
  EXPECT_EQ(State(), GameStateName::GAME);
  EXPECT_EQ(bar->savedTime, 1.0f);
}

TEST_F(CountdownSliderTest, WithoutAGameManagerTheBarSaysSoAndHides) {
  // State() reads the manager, so it cannot be used from here on; the log and the hidden bar show
  // the result.
  DestroyImmediate(manager->sceneObject());
  barObject->SetActive(true);
  engine.StepFrames(9, kFrame);
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No game manager to switch to GAMEOVER"));
}

}  // namespace
