// The run's countdown is heard: the main scene's countdown sound switches on as the countdown
// starts, plays its clip, and is off again before the world moves.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/run/level_manager_dive.h"
#include "shipped_game_fixture.h"

namespace {

using RunCountdownSoundTest = ShippedGameTest;

TEST_F(RunCountdownSoundTest, TheCountdownIsHeardFromItsStartAndEndsBeforeTheDive) {
  BootToLoadout();
  LevelManagerDive* run = LevelManagerDive::Instance();
  ASSERT_NE(run, nullptr);
  engine::SceneObject* sound = run->countdownSound.get();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->name(), "Countdown Sound");
  EXPECT_FALSE(sound->activeSelf()) << "silent in the menu";
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAME); }, 300));
  ASSERT_TRUE(StepUntil([run] { return run->TimeToStart() >= 0.0f; }, 600)) << "no countdown started";
  EXPECT_TRUE(sound->activeSelf());
  auto* source = sound->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(StepUntil([source] { return source->isPlaying(); }, 60)) << "the countdown is not heard";
  ASSERT_TRUE(StepUntil([run] { return run->IsMoving(); }, 600));
  EXPECT_TRUE(StepUntil([sound] { return !sound->activeSelf(); }, 120)) << "the countdown sound stays on";
}

}  // namespace
