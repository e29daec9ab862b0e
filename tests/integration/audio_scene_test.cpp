// Audio authored as content: a source in a scene plays a generated clip from the sounds folder
// into a mixer group, stops at the clip's end, and sounds at the level its mixer's exposed
// parameters set.

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSceneTest : public ::testing::Test {
 protected:
  AudioSceneTest() {
    content.Write("sounds/beep.json", R"({"tone": {"frequency": 440, "seconds": 0.5, "wave": "square"}})");
    content.Write("mixers/Main.json", R"({
      "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master"}],
      "parameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "SfxVolume", "group": "SFX"}]})");
    content.Scene("Room", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "fields": {"clip": "beep", "volume": 0.8, "output": "Main/SFX"}}]}]})");
    SceneManager::Get().LoadScene("Room");
    source = SceneObject::Find("Speaker")->GetComponent<AudioSource>();
  }
  test::TempContent content;
  Engine engine;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSceneTest, AGeneratedClipPlaysOnAwakeAndStopsAtItsEnd) {
  ASSERT_NE(source->clip, nullptr);
  EXPECT_NEAR(source->clip->length(), 0.5f, 1e-3f);
  AudioSystem& audio = engine.GetSystem<AudioSystem>();

  engine.StepFrames(15, kFrame);  // a quarter of a second
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 2 * kFrame);
  EXPECT_EQ(audio.frame().voices.size(), 1u);

  engine.StepFrames(20, kFrame);  // past the end
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(audio.frame().voices.empty());
}

TEST_F(AudioSceneTest, MixerParametersSetByNameChangeWhatTheSourceSoundsAt) {
  ASSERT_NE(source->outputAudioMixerGroup, nullptr);
  AudioMixer& mixer = *source->outputAudioMixerGroup->mixer;
  EXPECT_EQ(source->outputAudioMixerGroup->Path(), "Master/SFX");
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.8f);

  EXPECT_TRUE(mixer.SetFloat("SfxVolume", -6.0f));
  EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0f));
  EXPECT_NEAR(source->EffectiveVolume(), 0.8f * AudioMixer::DecibelsToGain(-12.0f), 1e-5f);
  EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));
  float db = 0.0f;
  ASSERT_TRUE(mixer.GetFloat("SfxVolume", db));
  EXPECT_FLOAT_EQ(db, -6.0f);
  mixer.ResetParameters();  // the asset is shared by whatever loads it next
}
