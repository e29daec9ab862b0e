#include "game/run/level_manager_dive.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/data/save_folder_fixture.h"
#include "support/run_state.h"

namespace {

// A run manager moving on its own: no theme, no character, only its arithmetic.
class RunStepTest : public SaveFolderTest {
 protected:
  // The run state, set directly where a test needs a speed, a multiplier or a distance.
  RunStateAccess State() { return test::RunState(*manager); }
  void SetUp() override {
    SaveFolderTest::SetUp();
    PlayerDataDive::Create();
    manager = engine::SceneObject::Create("Run")->AddComponent<LevelManagerDive>();
  }
  void Moving(float speed) {
    State().m_Speed = State().m_ScoreSpeed = speed;
    manager->StartMove(false);
  }
  // One frame in which scaled time stands still: the multiplier follows m_ScoreSpeed exactly.
  void StillFrame() {
    engine::Time::SetTimeScale(0.0f);
    engine.Step(0.1f);
    engine::Time::SetTimeScale(1.0f);
  }

  engine::Engine engine;
  LevelManagerDive* manager = nullptr;
};

}  // namespace

TEST_F(RunStepTest, DefaultsBeforeAnyRun) {
  EXPECT_EQ(LevelManagerDive::Instance(), manager);
  EXPECT_EQ(manager->minSpeed, 5.0f);
  EXPECT_EQ(manager->maxSpeed, 10.0f);
  EXPECT_EQ(manager->speedStep, 4);
  // -1 means that no countdown is running; the countdown test expects it again after the start.
  EXPECT_EQ(manager->TimeToStart(), -1.0f);
  EXPECT_TRUE(manager->IsFirstRun());
  EXPECT_FALSE(manager->IsRerun());
  EXPECT_FALSE(manager->IsRerunAfterGameOver());
  EXPECT_FALSE(manager->IsMoving());
  EXPECT_EQ(manager->CurrentTheme(), nullptr);
}

TEST_F(RunStepTest, CountdownRunsFromFiveAndStartsOnTheFirstFrameBelowZero) {
  EXPECT_EQ(manager->TimeToStart(), -1.0f);
  manager->StartCountdown();
  EXPECT_EQ(manager->TimeToStart(), 5.0f);
  float previous = manager->TimeToStart();
  int frames = 0;
  // The limit of 100 frames ends the loop if the run never starts.
  while (!manager->IsMoving() && frames < 100) {
    engine.Step(0.1f);
    ++frames;
    if (!manager->IsMoving()) {
      EXPECT_GE(manager->TimeToStart(), 0.0f);
      // The countdown runs one and a half times as fast as the clock: 0.1 s takes off 0.15.
      EXPECT_NEAR(manager->TimeToStart(), previous - 0.15f, 1e-4f);
      previous = manager->TimeToStart();
    }
  }
  ASSERT_TRUE(manager->IsMoving());
  EXPECT_EQ(manager->TimeToStart(), -1.0f);
  // After 33 steps 5 - 4.95 = 0.05 is left, and the next step would make it -0.1. That value is
  // never seen from outside, because the start resets it to -1.
  EXPECT_LT(previous - 0.15f, 0.0f);
  EXPECT_EQ(frames, 34);                           // 5 / 0.15 = 33.3: the 34th step takes it below 0
  EXPECT_EQ(manager->Speed(), manager->minSpeed);  // a fresh start
}

TEST_F(RunStepTest, ScoreGrowsInWholeMultiplesAndTheFractionCarriesOver) {
  Moving(5.0f);
  engine.Step(0.3f);  // 5 × 0.3 / 3 = 0.5 of base score
  EXPECT_EQ(manager->Score(), 0);
  EXPECT_FLOAT_EQ(manager->WorldDistance(), 0.5f);
  engine.Step(0.3f);  // (5 + 0.06) × 0.3 / 3 = 0.506: the carried half makes a whole point
  EXPECT_EQ(manager->Score(), 1);
  EXPECT_FLOAT_EQ(manager->WorldDistance(), 1.006f);

  State().m_Multiplier = 3;
  State().m_Speed = State().m_ScoreSpeed = 12.0f;
  engine.Step(0.25f);  // 12 × 0.25 / 3 = one point of base, at the previous frame's multiplier 3
  EXPECT_EQ(manager->Score(), 1 + 3);
  EXPECT_FLOAT_EQ(manager->WorldDistance(), 2.006f);
  EXPECT_EQ(manager->Speed(), 10.0f);  // above the top speed: set back to it
  EXPECT_EQ(manager->Multiplier(), 5);
}

TEST_F(RunStepTest, MultiplierStepsWithTheScoreSpeed) {
  const struct {
    float scoreSpeed;
    int multiplier;
  } cases[] = {{5.0f, 1}, {6.24f, 1}, {6.25f, 2}, {7.5f, 3}, {8.75f, 4}, {9.99f, 4}};
  Moving(5.0f);
  for (const auto& c : cases) {
    State().m_Speed = State().m_ScoreSpeed = c.scoreSpeed;
    StillFrame();
    EXPECT_EQ(manager->Multiplier(), c.multiplier) << c.scoreSpeed;
  }
  State().m_Speed = manager->maxSpeed;
  StillFrame();
  EXPECT_EQ(manager->Multiplier(), 5);
}

TEST_F(RunStepTest, SpeedClimbsToTheTopInTwentyFiveSecondsAndStaysThere) {
  Moving(5.0f);
  // 125 frames of 0.2 s are 25 s, and at 0.2 units per second that adds the 5 units between start
  // and top speed.
  for (int i = 0; i < 125; ++i) engine.Step(0.2f);
  EXPECT_NEAR(manager->Speed(), 10.0f, 1e-3f);
  for (int i = 0; i < 10; ++i) engine.Step(0.2f);
  // Exact here, unlike the check above: once the top is reached, the speed is set to it and the
  // rounding of the many small steps is gone.
  EXPECT_EQ(manager->Speed(), 10.0f);
  EXPECT_EQ(manager->SpeedRatio(), 1.0f);
  EXPECT_EQ(manager->Multiplier(), 5);
}

TEST_F(RunStepTest, AHitDropsTheMultiplierToOneButTheSpeedOnlyByTwo) {
  Moving(10.0f);
  StillFrame();
  ASSERT_EQ(manager->Multiplier(), 5);
  manager->Hit();
  EXPECT_EQ(manager->Speed(), 8.0f);
  StillFrame();
  EXPECT_EQ(manager->Multiplier(), 1);
  for (int i = 0; i < 50; ++i) engine.Step(0.2f);  // 2 units of speed later
  EXPECT_EQ(manager->Multiplier(), 2);
  // Hits take speed away down to a standstill, never below: the world never rises backwards.
  for (int i = 0; i < 6; ++i) manager->Hit();
  EXPECT_EQ(manager->Speed(), 0.0f);
  const float distance = manager->WorldDistance();
  const int score = manager->Score();
  engine.Step(0.2f);
  EXPECT_GE(manager->WorldDistance(), distance);
  EXPECT_GE(manager->Score(), score);
}

TEST_F(RunStepTest, PausingFreezesEverythingAndResumingKeepsTheSpeed) {
  Moving(7.0f);
  engine.Step(0.5f);
  manager->StopMove();
  const float speed = manager->Speed(), distance = manager->WorldDistance(),
              timer = State().m_TimeSincePowerup;
  const int score = manager->Score();
  for (int i = 0; i < 10; ++i) engine.Step(0.5f);
  EXPECT_EQ(manager->Speed(), speed);
  EXPECT_EQ(manager->WorldDistance(), distance);
  EXPECT_EQ(manager->Score(), score);
  EXPECT_EQ(State().m_TimeSincePowerup, timer);
  EXPECT_EQ(State().m_TimeSinceLastPremium, timer);
  manager->StartMove(false);
  EXPECT_TRUE(manager->IsMoving());
  EXPECT_EQ(manager->Speed(), speed);
}

TEST_F(RunStepTest, ASecondChanceResumesFiveSlowerOnlyAboveMinPlusFive) {
  const struct {
    float maxSpeed, speed, after;
  } cases[] = {{20.0f, 12.0f, 7.0f}, {20.0f, 10.0f, 10.0f}, {10.0f, 10.0f, 10.0f}, {20.0f, 10.5f, 5.5f}};
  for (const auto& c : cases) {
    manager->SetIsFirstRun(false);
    manager->maxSpeed = c.maxSpeed;
    State().m_Speed = State().m_ScoreSpeed = c.speed;
    manager->StartMove(true);
    EXPECT_EQ(manager->Speed(), c.after) << c.maxSpeed << " " << c.speed;
    EXPECT_EQ(State().m_ScoreSpeed, c.after);
  }
}

TEST_F(RunStepTest, RankRisesPastEachThreeHundredMetresAtMostOnceAFrame) {
  PlayerDataDive& data = *PlayerDataDive::Instance();
  Moving(5.0f);
  State().m_TotalWorldDistance = 299.9f;
  StillFrame();
  EXPECT_EQ(data.rank(), 0);
  State().m_TotalWorldDistance = 950.0f;
  for (int expected : {1, 2, 3, 3}) {
    StillFrame();
    EXPECT_EQ(data.rank(), expected);
  }
  PlayerDataDive::DestroyInstance();
  PlayerDataDive::Create();  // the rank was saved
  EXPECT_EQ(PlayerDataDive::Instance()->rank(), 3);
}

TEST_F(RunStepTest, ModifiersApplyInTheOrderAddedAndCanBeRemoved) {
  Moving(7.5f);  // base multiplier 3
  const auto twice = manager->modifyMultiply.Add([](int m) { return m * 2; });
  const auto plusOne = manager->modifyMultiply.Add([](int m) { return m + 1; });
  // The order shows in the result: 3 × 2 + 1 = 7, whereas adding first would give (3 + 1) × 2 = 8.
  StillFrame();
  EXPECT_EQ(manager->Multiplier(), 7);
  EXPECT_TRUE(manager->modifyMultiply.Remove(twice));
  StillFrame();
  // Only the added one is left: 3 + 1 = 4.
  EXPECT_EQ(manager->Multiplier(), 4);
  EXPECT_TRUE(manager->modifyMultiply.Remove(plusOne));
  // Removing the same handle twice is harmless and reports false.
  EXPECT_FALSE(manager->modifyMultiply.Remove(plusOne));
  StillFrame();
  EXPECT_EQ(manager->Multiplier(), 3);
}

TEST_F(RunStepTest, AddScoreCountsAtTheCurrentMultiplier) {
  State().m_Multiplier = 3;
  manager->AddScore(10);
  EXPECT_EQ(manager->Score(), 30);
}

TEST_F(RunStepTest, TheMusicStemsFollowTheSpeedRatio) {
  engine::SceneObject* soundObject = engine::SceneObject::Create("Sound");
  SoundManager* sound = soundObject->AddComponent<SoundManager>();
  // The two thresholds lie on either side of the 0.5 that a speed of 7.5 gives in the range from 5
  // to 10, so the first stem must sound and the second stay silent.
  for (float from : {0.4f, 0.6f}) {
    SoundManager::Stem stem;
    stem.source = engine::SceneObject::Create("Stem")->AddComponent<engine::AudioSource>();
    stem.source->volume = 0.0f;
    stem.startingSpeedRatio = from;
    sound->stems.push_back(stem);
  }
  Moving(7.5f);  // halfway between the start speed and the top speed
  engine.Step(0.1f);
  EXPECT_GT(sound->stems[0].source->volume, 0.0f);
  EXPECT_EQ(sound->stems[1].source->volume, 0.0f);
}

TEST_F(RunStepTest, AnEmptySpeedRangeOrASpeedThatIsNoNumberLeavesTheMultiplierAtOne) {
  struct Case {
    float minSpeed, maxSpeed, scoreSpeed;
  };
  const Case cases[] = {{5.0f, 5.0f, 5.0f}, {10.0f, 5.0f, 7.0f}, {5.0f, 10.0f, NAN}, {5.0f, 10.0f, INFINITY}};
  for (const Case& c : cases) {
    manager->minSpeed = c.minSpeed;
    manager->maxSpeed = c.maxSpeed;
    Moving(c.minSpeed);
    State().m_ScoreSpeed = c.scoreSpeed;
    StillFrame();
    EXPECT_EQ(manager->Multiplier(), 1) << c.minSpeed << " " << c.maxSpeed << " " << c.scoreSpeed;
    EXPECT_TRUE(std::isfinite(manager->SpeedRatio()));
  }
}
