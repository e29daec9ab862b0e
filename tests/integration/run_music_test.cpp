// The shipped music: the start scene's sound manager plays four stems into the mixer's music
// group; the menu hears its theme alone, and a real run's stems come in one by one as the dive
// speeds up, in step with each other.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"
#include "game/states/game_state_dive.h"
#include "shipped_game_fixture.h"

namespace {

using RunMusicTest = ShippedGameTest;

TEST_F(RunMusicTest, EveryStemPlaysIntoTheMusicGroupAndTheMenuHearsItsThemeAlone) {
  BootToLoadout();
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->mixer, nullptr);
  const auto music = sound->mixer->FindGroup("Music");
  ASSERT_NE(music, nullptr);
  ASSERT_EQ(sound->stems.size(), 4u);
  for (size_t i = 0; i < sound->stems.size(); ++i) {
    SCOPED_TRACE("stem " + std::to_string(i));
    const SoundManager::Stem& stem = sound->stems[i];
    ASSERT_TRUE(stem.source);
    ASSERT_TRUE(stem.clip);
    EXPECT_EQ(stem.source->outputAudioMixerGroup, music);
    EXPECT_TRUE(stem.source->loop);
    EXPECT_TRUE(stem.source->isPlaying());
    EXPECT_FLOAT_EQ(stem.source->volume, i == 0 ? sound->maxVolume : 0.0f);
    if (i > 0) {
      EXPECT_GT(stem.startingSpeedRatio, sound->stems[i - 1].startingSpeedRatio);
    }
  }
  EXPECT_EQ(sound->GetStem(0)->name, "music_menu");
}

TEST_F(RunMusicTest, ARunsStemsComeInAtTheirSpeedsAndStayInStep) {
  BootToLoadout();
  LevelManagerDive* run = LevelManagerDive::Instance();
  ASSERT_NE(run, nullptr);
  run->invincible = true;  // nothing may slow the dive down
  StartRun();
  SoundManager* sound = SoundManager::Instance();
  auto* dive = engine::SceneObject::Find("States/Game")->GetComponent<GameStateDive>();
  ASSERT_NE(dive, nullptr);
  ASSERT_TRUE(dive->gameTheme);
  EXPECT_EQ(sound->GetStem(0), dive->gameTheme);
  // The character's own sounds follow the effects volume, not the music's.
  auto* effects = run->characterController->GetComponent<engine::AudioSource>();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->outputAudioMixerGroup, sound->mixer->FindGroup("SFX"));
  ASSERT_EQ(sound->stems.size(), 4u);

  // The speed ratio at which each stem was first heard.
  std::array<float, 4> heardAt{-1.0f, -1.0f, -1.0f, -1.0f};
  while (run->SpeedRatio() < 1.0f && engine.time().frameCount < 60 * 60) {
    engine.Step(kFrame);
    for (size_t i = 0; i < heardAt.size(); ++i)
      if (heardAt[i] < 0.0f && sound->stems[i].source->volume > 0.0f) heardAt[i] = run->SpeedRatio();
  }
  ASSERT_GE(run->SpeedRatio(), 1.0f) << "the dive never reached its top speed";
  engine.StepFrames(15, kFrame);
  for (size_t i = 0; i < heardAt.size(); ++i) {
    SCOPED_TRACE("stem " + std::to_string(i));
    const SoundManager::Stem& stem = sound->stems[i];
    EXPECT_GE(heardAt[i], stem.startingSpeedRatio);
    // Heard within a fifth of a second of the ratio passing the threshold.
    EXPECT_LT(heardAt[i], stem.startingSpeedRatio + 0.01f);
    EXPECT_FLOAT_EQ(stem.source->volume, sound->maxVolume);
    EXPECT_TRUE(stem.source->clipSounding());
    EXPECT_FLOAT_EQ(stem.source->time(), sound->stems[0].source->time());
  }
}

}  // namespace
