/*
 * Drives the slow motion frame by frame and checks the global time scale, the music's pitch, the
 * elapsed timer and the list of pending stop functions. SlowMo only records the request and, with
 * a third argument, lowers the pitch; the manager's next frame applies the scale. The timer counts
 * scaled seconds, so a duration lasts longer in real time, and the end of the run, a forced stop
 * or disabling the manager each restore time to 1.
 */
#include "game/character/time_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

class TimeManagerTest : public ::testing::Test {
 protected:
  TimeManagerTest() {
    // The manager reaches its AudioSource through this object's name, so the constant must be used
    // here.
    music = SceneObject::Create(TimeManager::k_SoundManagerObject)->AddComponent<AudioSource>();
    manager = SceneObject::Create("TimeManager")->AddComponent<TimeManager>();
  }

  struct Run {
    int frames = 0;           // frames stepped until the slow motion ended
    float scaledTime = 0.0f;  // scaled seconds the manager counted
    // Timer value just before the step that ended the run; being below the duration, it shows that
    // the stop came no later than it was due.
    float lastTimerBefore = 0.0f;
  };

  // Steps until the slow motion ends, checking the time scale it holds meanwhile.
  Run StepUntilIdle(float heldScale, int limit = 1000) {
    Run run;
    // The frame limit keeps a slow motion that never ends from hanging the test.
    while (manager->isSlowMo && run.frames < limit) {
      run.lastTimerBefore = manager->timer;
      engine.Step(kFrame);
      ++run.frames;
      run.scaledTime += Time::DeltaTime();
      // The step that ends the run has already restored the scale, so the held value is checked
      // only while the run goes on.
      if (manager->isSlowMo) {
        EXPECT_EQ(Time::TimeScale(), heldScale) << "frame " << run.frames;
      }
    }
    return run;
  }

  Engine engine;
  AudioSource* music = nullptr;
  TimeManager* manager = nullptr;
};

}  // namespace

TEST_F(TimeManagerTest, InstanceIsTheCreatedManagerUntilItIsDestroyed) {
  EXPECT_EQ(TimeManager::Instance(), manager);
  DestroyImmediate(manager->sceneObject());
  EXPECT_EQ(TimeManager::Instance(), nullptr);
}

TEST_F(TimeManagerTest, HurtSlowsTimeFromTheNextFrameUntilAQuarterScaledSecond) {
  manager->SlowMo(0.25f, 0.5f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);  // not before the manager's next frame
  engine.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 0.5f);

  const Run run = StepUntilIdle(0.5f);

  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_LT(run.lastTimerBefore, 0.25f);
  EXPECT_FALSE(manager->isSlowMo);
  EXPECT_EQ(manager->timer, 0.0f);
  EXPECT_TRUE(manager->delStopSlowMo.empty());
  // The first frame still passes at full speed and counts 0.02. The remaining 0.23 goes by at 0.01
  // a frame, so 1 + 23 = 24 frames.
  EXPECT_NEAR(run.frames + 1, 24, 1);  // about half a real second
  EXPECT_EQ(music->pitch, 1.0f);
}

TEST_F(TimeManagerTest, DeathLowersTheMusicAndBothComeBackAfterOneScaledSecond) {
  manager->SlowMo(1.0f, 0.5f, 0.5f);
  EXPECT_EQ(music->pitch, 0.5f);  // at once
  ASSERT_EQ(manager->delStopSlowMo.size(), 1u);
  EXPECT_EQ(manager->delStopSlowMo[0], &TimeManager::ForceStopSlowMoWithSound);

  engine.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  const Run run = StepUntilIdle(0.5f);

  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(music->pitch, 1.0f);
  EXPECT_LT(run.lastTimerBefore, 1.0f);
  // Worked out as for the hurt: 0.02 in the first frame, then 0.98 at 0.01 each, 1 + 98 = 99.
  EXPECT_NEAR(run.frames + 1, 99, 1);  // about two real seconds
}

TEST_F(TimeManagerTest, DeathDuringAHurtKeepsCountingFromTheHurtsElapsedTime) {
  manager->SlowMo(0.25f, 0.5f);
  float counted = 0.0f;
  while (manager->timer < 0.1f) {
    engine.Step(kFrame);
    counted += Time::DeltaTime();
  }
  manager->SlowMo(1.0f, 0.5f, 0.5f);
  EXPECT_GE(manager->timer, 0.1f);  // not reset
  // Each call adds its own stop function, even when a slow motion is already running.
  EXPECT_EQ(manager->delStopSlowMo.size(), 2u);

  const Run run = StepUntilIdle(0.5f);
  counted += run.scaledTime;

  // The margin is one slowed frame of 0.01 plus rounding.
  EXPECT_NEAR(counted, 1.0f, 0.011f);  // one scaled second in all, not 1.1
  EXPECT_EQ(music->pitch, 1.0f);
}

TEST_F(TimeManagerTest, ForcedStopsEndAtOnceAndOnlyTheSoundOneResetsThePitch) {
  manager->SlowMo(1.0f, 0.5f, 0.5f);
  // The second call has no pitch, so the list now holds one stop function of each kind.
  manager->SlowMo(1.0f, 0.5f);
  engine.StepFrames(5, kFrame);

  manager->ForceStopSlowMo();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(manager->isSlowMo);
  EXPECT_EQ(manager->timer, 0.0f);
  EXPECT_EQ(music->pitch, 0.5f);
  // The plain stop takes out only its own entry. The sound entry stays, and with it the lowered
  // pitch.
  EXPECT_EQ(manager->delStopSlowMo,
            std::vector<TimeManager::StopSlowMo>{&TimeManager::ForceStopSlowMoWithSound});
  engine.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 1.0f);  // stays stopped

  manager->ForceStopSlowMoWithSound();
  EXPECT_EQ(music->pitch, 1.0f);
  EXPECT_TRUE(manager->delStopSlowMo.empty());
}

TEST_F(TimeManagerTest, APauseHoldsTheSlowMotionUntilTheGameResumes) {
  manager->SlowMo(0.25f, 0.5f);
  engine.StepFrames(3, kFrame);
  const float elapsed = manager->timer;

  Time::SetTimeScale(0.0f);  // the pause menu
  engine.StepFrames(50, kFrame);
  // A manager that wrote its 0.5 here would set the paused game moving again. With a scaled frame
  // time of 0 its timer stands still too.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(manager->isSlowMo);
  EXPECT_EQ(manager->timer, elapsed);

  Time::SetTimeScale(1.0f);  // resumed
  engine.Step(kFrame);
  // Resuming sets full speed, and the manager puts its own scale back on its next frame.
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  StepUntilIdle(0.5f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, ADisabledManagerPutsTimeAndMusicBack) {
  manager->SlowMo(1.0f, 0.5f, 0.5f);
  engine.Step(kFrame);
  manager->sceneObject().SetActive(false);
  // No frame is stepped in between, so the restoring has to happen within SetActive itself.
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(music->pitch, 1.0f);
  EXPECT_FALSE(manager->isSlowMo);
}
