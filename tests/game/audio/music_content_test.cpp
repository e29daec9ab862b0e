// The shipped music and sound effects: every clip loads from its description, the run's stems
// stay in step, and nothing is silent, clipped or cut short.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/asset_file.h"
#include "engine/core/engine.h"

using namespace engine;

namespace {

// Loudness of a clip: the largest absolute sample, and the root mean square of the samples.
struct Level {
  float peak = 0.0f;
  float rms = 0.0f;
};

Level LevelOf(const AudioClip& clip, size_t from = 0) {
  Level level;
  double sum = 0.0;
  for (size_t i = from; i < clip.samples().size(); ++i) {
    level.peak = std::max(level.peak, std::fabs(clip.samples()[i]));
    sum += static_cast<double>(clip.samples()[i]) * clip.samples()[i];
  }
  const size_t n = clip.samples().size() - std::min(from, clip.samples().size());
  level.rms = n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
  return level;
}

class MusicContentTest : public ::testing::Test {
 protected:
  // The content path is global to the process, so the old value is kept here and put back by the
  // destructor for the tests that follow.
  MusicContentTest() : m_previous(Application::StreamingContentPath()) {
    Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  }
  ~MusicContentTest() override { Application::SetStreamingContentPath(m_previous); }

  std::shared_ptr<AudioClip> Load(const std::string& name) {
    AssetFileContext ctx("music test");
    return AudioClip::FromContent(name, ctx);
  }

  std::string m_previous;
  Engine engine;
};

}  // namespace

TEST_F(MusicContentTest, TheRunStemsLoopTogetherAndEachIsHeard) {
  const auto base = Load("music_run_0");
  ASSERT_TRUE(base);
  EXPECT_GE(base->length(), 8.0f);
  for (const char* stem : {"music_run_0", "music_run_1", "music_run_2", "music_run_3"}) {
    SCOPED_TRACE(stem);
    const auto clip = Load(stem);
    // Compared in frames, not seconds, since each stem wraps at its own length: a difference of
    // one frame would grow by one with every loop.
    EXPECT_EQ(clip->frameCount(), base->frameCount()) << "a stem of another length drifts out of step";
    const Level level = LevelOf(*clip);
    EXPECT_GT(level.rms, 0.03f);
    EXPECT_GT(level.peak, 0.2f);
    EXPECT_LT(level.peak, 1.0f) << "clipped";
  }
}

TEST_F(MusicContentTest, TheMenuAndGameOverThemesLoad) {
  for (const char* theme : {"music_menu", "music_gameover"}) {
    SCOPED_TRACE(theme);
    const auto clip = Load(theme);
    EXPECT_GE(clip->length(), 4.0f);
    EXPECT_GT(LevelOf(*clip).rms, 0.03f);
    EXPECT_LT(LevelOf(*clip).peak, 1.0f) << "clipped";
  }
}

TEST_F(MusicContentTest, EverySoundEffectIsShortAndAudible) {
  for (const char* effect :
       {"coin", "premium_coin", "powerup_pickup", "powerup_start", "powerup_end", "powerup_use", "extra_life",
        "slow_motion", "second_chance", "button_click", "button_back", "purchase", "purchase_refused",
        "challenge_complete", "rank_up", "obstacle_moving", "snake_patrol"}) {
    SCOPED_TRACE(effect);
    const auto clip = Load(effect);
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 2.0f);
    EXPECT_GT(LevelOf(*clip).peak, 0.1f);
    // A sample at exactly full scale is accepted here, while the music tests demand a peak below
    // 1.0.
    EXPECT_LE(LevelOf(*clip).peak, 1.0f);
  }
}

// The countdown object stops its clip half a second early: only silence may be lost there.
TEST_F(MusicContentTest, TheCountdownBeepsFiveTimesAndEndsInTheSilenceThatIsCut) {
  const auto clip = Load("countdown");
  EXPECT_GE(clip->length(), 5.0f / 1.5f + 0.5f);
  const size_t tail = static_cast<size_t>((clip->length() - 0.5f) * static_cast<float>(clip->frequency));
  EXPECT_EQ(LevelOf(*clip, tail).peak, 0.0f);
  int beeps = 0;
  bool sounding = false;
  for (const float v : clip->samples()) {
    const bool now = std::fabs(v) > 0.05f;
    beeps += now && !sounding;
    if (now) sounding = true;
    if (std::fabs(v) == 0.0f) sounding = false;
  }
  EXPECT_EQ(beeps, 6) << "five, four, three, two, one, go";
}

// A generated clip tells its length before its samples are made (nothing is synthesised where
// nothing plays); the samples made later must last exactly that long, or loops and ends drift.
TEST_F(MusicContentTest, EveryShippedSoundIsAsLongAsItSaidBeforeItWasSynthesised) {
  int sounds = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(NIMBORA_CONTENT_DIR) + "/sounds")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const auto clip = Load(name);
    const int announced = clip->frameCount();
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(announced) * static_cast<size_t>(clip->channels));
    ++sounds;
  }
  EXPECT_GT(sounds, 0);
}
