/*
 * Tests two small audio components on an engine that is built anew for each test. The routing
 * tests build a speaker object while it is inactive, wake it, and then read which mixer group its
 * source was given and what was logged. The countdown tests show a hidden object and step frames
 * of 0.1 s to pin down when its clip sounds and when the object hides itself again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio/assign_output_channel.h"
#include "game/audio/countdown_sound.h"
#include "game/audio/sound_manager.h"

using namespace engine;

namespace {

// A sound manager whose mixer has a group whose path merely contains "Music" ahead of the
// group named exactly so.
class AssignOutputChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* manager = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
    manager->mixer = std::make_shared<AudioMixer>();
    manager->mixer->AddGroup("Master");
    // Added before "Music", so a search that took the first path containing the name would give
    // the stingers to a request for "Music".
    stingers = manager->mixer->AddGroup("MusicStingers", "Master");
    music = manager->mixer->AddGroup("Music", "Master");
  }
  // An object with an audio source, then the routing component added with `group`.
  AudioSource* Route(const std::string& group) {
    SceneObject* object = SceneObject::Create("Speaker");
    object->SetActive(false);  // as content builds it: fields first, then it wakes
    auto* source = object->AddComponent<AudioSource>();
    object->AddComponent<AssignOutputChannel>()->mixerGroup = group;
    object->SetActive(true);
    return source;
  }

  Engine engine;
  std::shared_ptr<AudioMixerGroup> stingers, music;
};

}  // namespace

TEST_F(AssignOutputChannelTest, RoutesIntoTheGroupWhoseNameMatchesExactly) {
  const std::pair<const char*, AudioMixerGroup*> cases[] = {{"Music", music.get()},
                                                            {"MusicStingers", stingers.get()}};
  for (const auto& [group, expected] : cases) {
    SCOPED_TRACE(group);
    LogCapture log;
    EXPECT_EQ(Route(group)->outputAudioMixerGroup.get(), expected);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(AssignOutputChannelTest, APathThatOnlyContainsTheNameLeavesTheRoutingAlone) {
  LogCapture log;
  // The full path of an existing group is not its name, so nothing is assigned. Unlike the unknown
  // name "Voices" in the next test, this case logs nothing.
  EXPECT_EQ(Route("Master/Music")->outputAudioMixerGroup, nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssignOutputChannelTest, AnUnknownGroupIsLoggedWithItsName) {
  LogCapture log;
  EXPECT_EQ(Route("Voices")->outputAudioMixerGroup, nullptr);
  EXPECT_EQ(log.lines(),
            (std::vector<LogLine>{{LogLevel::Error, "Could not find any group called Voices", "Speaker"}}));
}

TEST_F(AssignOutputChannelTest, WithoutAnAudioSourceItLogsAndRemovesItself) {
  SceneObject* object = SceneObject::Create("Silent");
  LogCapture log;
  // The object is active, so the component wakes inside AddComponent and its error can be checked
  // before any frame runs.
  Ref<AssignOutputChannel> routing = object->AddComponent<AssignOutputChannel>();
  EXPECT_EQ(
      log.lines(),
      (std::vector<LogLine>{
          {LogLevel::Error, "That object don't have any audio source, can't change it's output", "Silent"}}));
  // The removal is checked after a step: the Ref then reads as false, while the object that held
  // the component lives on.
  engine.Step(0.02f);
  EXPECT_FALSE(routing);
  EXPECT_FALSE(object->IsDestroyed());
}

namespace {

class CountdownSoundTest : public ::testing::Test {
 protected:
  // A hidden countdown object with a clip of the given length.
  SceneObject* MakeCountdown(float clipSeconds) {
    SceneObject* object = SceneObject::Create("Countdown");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    // With this off, activating the object does not start the clip, so any sound comes from the
    // countdown component.
    source->playOnAwake = false;
    source->clip = SoundGenerator::Tone("countdown", 660.0f, clipSeconds);
    object->AddComponent<CountdownSound>();
    return object;
  }
  void Frames(int count) { engine.StepFrames(count, 0.1f); }
  Engine engine;
};

}  // namespace

TEST_F(CountdownSoundTest, PlaysAfterTheDelayAndHidesItsObjectWhenTheClipLengthHasPassed) {
  SceneObject* countdown = MakeCountdown(3.0f);
  const AudioSource& source = *countdown->GetComponent<AudioSource>();
  // The second pass shows that hiding resets the component: the delay and the clip length are
  // counted again from the new activation.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first showing" : "shown again");
    countdown->SetActive(true);
    // The frame counts add up to 0.4, 0.7, 2.9 and 3.1 s. They stay clear of the limits at 0.5 and
    // 3.0 s, where rounding of summed steps could tip the result. Hiding at 3.0 s means that the
    // time runs from the showing, not from the start of the sound, which would give 3.5 s.
    Frames(4);
    EXPECT_FALSE(source.clipSounding()) << "waits 0.5 s";
    Frames(3);
    EXPECT_TRUE(source.clipSounding());
    Frames(22);
    EXPECT_TRUE(countdown->activeSelf()) << "2.9 s after it was shown";
    Frames(2);
    EXPECT_FALSE(countdown->activeSelf()) << "3.1 s after it was shown";
  }
}

TEST_F(CountdownSoundTest, WithoutAClipItSaysSoAndHidesItself) {
  SceneObject* countdown = MakeCountdown(1.0f);
  // The object is still hidden here, so the component first wakes without a clip.
  countdown->GetComponent<AudioSource>()->clip = nullptr;
  LogCapture log;
  countdown->SetActive(true);
  EXPECT_EQ(log.lines(),
            (std::vector<LogLine>{
                {LogLevel::Error, "The countdown sound needs an audio source with a clip", "Countdown"}}));
  Frames(1);
  EXPECT_FALSE(countdown->activeSelf());
}
