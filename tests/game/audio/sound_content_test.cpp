// The sound side of the start scene as content authors it: the sound manager with its stems and
// mixer, and a sound-effect speaker routed into its group by name.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "game/audio/assign_output_channel.h"
#include "game/audio/sound_manager.h"
#include "game/data/save_folder_fixture.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

// Writes a save file and a small set of content, then lets the scene loader build the objects, so
// that the field names and references in the JSON are tested along with the components.
class SoundContentTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    // The volume is saved and the instance dropped, so the scene's sound manager has to read -35
    // from the file and cannot find it in memory.
    PlayerDataDive::Create();
    PlayerDataDive::Instance()->SetMusicVolume(-35.0f);
    ASSERT_TRUE(PlayerDataDive::Instance()->Save());
    PlayerDataDive::DestroyInstance();

    content.Write("sounds/base.json",
                  R"({"notes": {"wave": "triangle", "notes": [[220, 0.5], [330, 0.5]]}})");
    content.Write("sounds/drums.json", R"({"noise": {"seconds": 1.0, "volume": 0.3}})");
    content.Write("sounds/hit.json", R"({"tone": {"frequency": 880, "seconds": 0.1}})");
    content.Write("mixers/Main.json", R"({
      "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
      "parameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "MusicVolume", "group": "Music"},
                     {"name": "MasterSFXVolume", "group": "SFX"}]})");
    // The stems name their sources by object path and bring their own clips; the child sources
    // have none. Every source has playOnAwake off, so the stems sound only if the manager starts
    // them.
    content.Scene("Start", R"({"objects": [
      {"name": "SoundManager",
       "components": [
         {"type": "AudioSource", "fields": {"playOnAwake": false}},
         {"type": "SoundManager", "fields": {"mixer": "Main", "stems": [
           {"source": "SoundManager/Base", "clip": "base", "startingSpeedRatio": 0},
           {"source": "SoundManager/Drums", "clip": "drums", "startingSpeedRatio": 0.4}]}}],
       "children": [
         {"name": "Base", "components": [{"type": "AudioSource", "fields": {"loop": true, "playOnAwake": false, "output": "Main/Music"}}]},
         {"name": "Drums", "components": [{"type": "AudioSource", "fields": {"loop": true, "playOnAwake": false, "output": "Main/Music"}}]}]},
      {"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": "hit", "playOnAwake": false}},
        {"type": "AssignOutputChannel", "fields": {"mixerGroup": "SFX"}}]}]})");
  }

  // Declared before the engine, so it is destroyed after it and the files outlast the objects
  // loaded from them.
  test::TempContent content;
  Engine engine;
};

}  // namespace

TEST_F(SoundContentTest, TheAuthoredSoundManagerPlaysItsStemsAtTheSavedVolumes) {
  SceneManager::Get().LoadScene("Start");
  engine.StepFrames(5, 0.05f);
  SoundManager* manager = SoundManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->stems.size(), 2u);
  float music = 0.0f;
  ASSERT_TRUE(manager->mixer->GetFloat("MusicVolume", music));
  EXPECT_EQ(music, -35.0f);

  const AudioSource& base = *manager->stems[0].source;
  const AudioSource& drums = *manager->stems[1].source;
  // The child source was authored without a clip, so this name shows that the manager handed over
  // the stem's clip.
  EXPECT_EQ(base.clip->name, "base");
  EXPECT_TRUE(base.isPlaying());
  EXPECT_TRUE(drums.isPlaying());
  EXPECT_EQ(base.volume, 0.1f);
  // Drums plays along at zero volume: its threshold is 0.4 and nothing in this scene raises the
  // speed ratio.
  EXPECT_EQ(drums.volume, 0.0f);
  // The saved decibels act as a gain on top of the source's own volume, which is why base.volume
  // above is still 0.1.
  EXPECT_NEAR(base.EffectiveVolume(), 0.1f * AudioMixer::DecibelsToGain(-35.0f), 1e-6f);

  const AudioSource& speaker = *SceneObject::Find("Speaker")->GetComponent<AudioSource>();
  // The speaker's source has no output field, so a group here can only come from the
  // AssignOutputChannel component.
  ASSERT_NE(speaker.outputAudioMixerGroup, nullptr);
  EXPECT_EQ(speaker.outputAudioMixerGroup->Path(), "Master/SFX");
  // The scene applied the saved volume to the mixer loaded from content, so its parameters are set
  // back at the end.
  manager->mixer->ResetParameters();
}
