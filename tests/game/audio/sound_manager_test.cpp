/*
 * Pins how the sound manager starts, fades and restarts music made of several stems that play at
 * once. Tests build a manager, step the engine, mostly in frames of 0.05 s, and read the volumes
 * and play times of the sources. The first frame loads the player data, sets the mixer parameters
 * and restarts the stems in silence; the second makes the stems with a threshold of 0 or less
 * audible. After that, volumes follow the ratio passed to UpdateVolumes, until another restart
 * silences the stems again.
 */
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/sound_generator.h"
#include "engine/content/routine_host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/save_folder_fixture.h"

using namespace engine;

namespace {

// Stands in for the run manager: hands the sound manager the run's speed ratio every frame.
class SpeedRatioDriver : public Component {
 public:
  float ratio = 0.0f;
  // Needs a live sound manager. Disabling the component stops these calls, which leaves the
  // volumes to the manager alone.
  void Update() override { SoundManager::Instance()->UpdateVolumes(ratio); }
};

// Builds a new mixer on each call, so parameter values do not carry over between managers. The
// three exposed names are the ones the manager sets in its start step.
std::shared_ptr<AudioMixer> MakeMixer() {
  auto mixer = std::make_shared<AudioMixer>();
  mixer->name = "Main";
  mixer->AddGroup("Master");
  mixer->AddGroup("Music", "Master");
  mixer->AddGroup("SFX", "Master");
  mixer->ExposeParameter("MasterVolume", "Master");
  mixer->ExposeParameter("MusicVolume", "Music");
  mixer->ExposeParameter("MasterSFXVolume", "SFX");
  return mixer;
}

// A sound manager as the start scene holds it: its own music source, and one child object with
// a looping source per stem. The stems' thresholds are given; every stem has a clip of its own.
class SoundManagerTest : public SaveFolderTest {
 protected:
  SoundManager* MakeManager(const std::vector<float>& thresholds, const std::string& name = "SoundManager") {
    SceneObject* root = SceneObject::Create(name);
    // The object is active, so the manager wakes here and becomes Instance(). The mixer and stems
    // can still be filled in afterwards, because they are first used in the start step of the next
    // frame.
    auto* manager = root->AddComponent<SoundManager>();
    root->AddComponent<AudioSource>()->playOnAwake = false;
    manager->mixer = MakeMixer();
    for (size_t i = 0; i < thresholds.size(); ++i) {
      SceneObject* child = SceneObject::Create("Stem" + std::to_string(i));
      child->transform().SetParent(&root->transform());
      auto* source = child->AddComponent<AudioSource>();
      source->loop = true;
      source->playOnAwake = false;
      // The clip goes to the stem, not to the source, which receives it on a restart. All clips
      // last 2 s, so they wrap together, and their pitches differ (220, 440, 660 Hz).
      manager->stems.push_back(
          {source, SoundGenerator::Tone("stem" + std::to_string(i), 220.0f * (i + 1), 2.0f), thresholds[i]});
    }
    return manager;
  }
  float Volume(const SoundManager& m, size_t stem) const { return m.stems[stem].source->volume; }
  // Frames of 0.05 s, the sound manager's fade being 0.025 a frame at that rate.
  void Frames(int count) { engine.StepFrames(count, 0.05f); }

  Engine engine;
};

}  // namespace

TEST_F(SoundManagerTest, StartCreatesThePlayerDataAndAppliesTheSavedVolumes) {
  PlayerDataDive::Create();
  PlayerDataDive::Instance()->SetMasterVolume(-12.5f);
  PlayerDataDive::Instance()->SetMusicVolume(-35.0f);
  PlayerDataDive::Instance()->SetMasterSFXVolume(-70.0f);
  ASSERT_TRUE(PlayerDataDive::Instance()->Save());
  PlayerDataDive::DestroyInstance();
  // Starts from the opposite of the expected state, so the check on the pause below cannot pass by
  // default.
  AudioListener::SetPause(true);

  SoundManager* manager = MakeManager({0.0f});
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_FALSE(AudioListener::pause()) << "creation turns the global audio pause off";
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_EQ(Application::SleepTimeout(), -1);
  EXPECT_EQ(PlayerDataDive::Instance(), nullptr) << "the player data waits for the start step";

  Frames(1);
  ASSERT_NE(PlayerDataDive::Instance(), nullptr);
  const struct {
    const char* parameter;
    float decibels;
  } expected[] = {{"MasterVolume", -12.5f}, {"MusicVolume", -35.0f}, {"MasterSFXVolume", -70.0f}};
  for (const auto& e : expected) {
    // Starts at a value that none of the cases expects, so a call that leaves it untouched is
    // noticed.
    float value = 1.0f;
    ASSERT_TRUE(manager->mixer->GetFloat(e.parameter, value)) << e.parameter;
    EXPECT_FLOAT_EQ(value, e.decibels) << e.parameter;
  }
}

TEST_F(SoundManagerTest, AMixerWithoutAParameterSaysWhichOneIsMissing) {
  SoundManager* manager = MakeManager({0.0f});
  // Swapped before the first frame, so the start step meets a mixer with one of the three
  // parameters.
  manager->mixer = std::make_shared<AudioMixer>();
  manager->mixer->AddGroup("Master");
  manager->mixer->ExposeParameter("MasterVolume", "Master");
  LogCapture log;
  Frames(1);
  // Both missing parameters are reported: the first failure does not stop the manager from trying
  // the next. The value is 0 because no volume was saved.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Could not set the mixer parameter MusicVolume to 0.000000",
                                      "Could not set the mixer parameter MasterSFXVolume to 0.000000"}));
}

TEST_F(SoundManagerTest, StemsStartTogetherSilentAndOnlyTheBaseStemsBecomeAudible) {
  SoundManager* manager = MakeManager({0.0f, -1.0f, 0.5f});
  Frames(1);  // the start step restarts the stems
  for (size_t i = 0; i < 3; ++i) {
    const AudioSource& source = *manager->stems[i].source;
    EXPECT_TRUE(source.isPlaying()) << "stem " << i;
    EXPECT_EQ(source.clip, manager->stems[i].clip) << "stem " << i;
    EXPECT_EQ(source.volume, 0.0f) << "silent until the stems have settled, stem " << i;
  }
  Frames(1);
  EXPECT_EQ(Volume(*manager, 0), 0.1f);
  EXPECT_EQ(Volume(*manager, 1), 0.1f) << "a threshold below 0 is audible from the start";
  EXPECT_EQ(Volume(*manager, 2), 0.0f);
  // Stem 2 is silent but keeps playing, so a later fade brings it in at the same point of the
  // music.
  EXPECT_EQ(manager->stems[0].source->time(), manager->stems[2].source->time()) << "the stems stay in step";
}

TEST_F(SoundManagerTest, AStemFadesInOnceTheSpeedRatioReachesItsThresholdAndOutBelowIt) {
  SoundManager* manager = MakeManager({0.0f, 0.5f});
  auto* driver = SceneObject::Create("Run")->AddComponent<SpeedRatioDriver>();
  Frames(2);
  driver->ratio = 0.49f;
  // Ten frames are long enough for a full fade, which takes four, so silence here means that 0.49
  // did not reach the threshold.
  Frames(10);
  EXPECT_EQ(Volume(*manager, 1), 0.0f);
  EXPECT_EQ(Volume(*manager, 0), 0.1f) << "the base stem stays at its volume";

  // Equality counts as reached. Each frame then adds 0.5 * 0.05 = 0.025, so four frames reach 0.1.
  driver->ratio = 0.5f;
  Frames(1);
  EXPECT_NEAR(Volume(*manager, 1), 0.025f, 1e-6f) << "0.5 volume a second";
  Frames(3);
  EXPECT_NEAR(Volume(*manager, 1), 0.1f, 1e-6f) << "in within 0.2 s";
  // Without the cap, five more frames would bring the volume to 0.225.
  Frames(5);
  EXPECT_EQ(Volume(*manager, 1), 0.1f) << "never beyond maxVolume";

  // Below the threshold the stem loses 0.025 a frame: 0.05 after two frames and about 0 after
  // four. The fifth frame clamps any rounding remainder to exactly 0.
  driver->ratio = 0.3f;
  Frames(2);
  EXPECT_NEAR(Volume(*manager, 1), 0.05f, 1e-6f);
  Frames(2);
  EXPECT_NEAR(Volume(*manager, 1), 0.0f, 1e-6f) << "out within 0.2 s";
  Frames(1);
  EXPECT_EQ(Volume(*manager, 1), 0.0f) << "never below silence";
}

TEST_F(SoundManagerTest, RestartingWhileFastSilencesTheSpeedStemsUntilTheRunRaisesThem) {
  SoundManager* manager = MakeManager({0.0f, 0.5f});
  auto* driver = SceneObject::Create("Run")->AddComponent<SpeedRatioDriver>();
  driver->ratio = 0.9f;
  Frames(10);
  ASSERT_EQ(Volume(*manager, 1), 0.1f);

  // With the driver off, nothing calls UpdateVolumes, so the stem keeps the silence that the
  // restart gave it.
  driver->SetEnabled(false);
  manager->StartRoutine(manager->RestartAllStems());
  Frames(3);
  EXPECT_EQ(Volume(*manager, 0), 0.1f);
  EXPECT_EQ(Volume(*manager, 1), 0.0f);
  driver->SetEnabled(true);
  // Four frames of 0.025 bring the stem back to 0.1.
  Frames(4);
  EXPECT_NEAR(Volume(*manager, 1), 0.1f, 1e-6f);
}

TEST_F(SoundManagerTest, SetStemChangesTheClipForTheNextRestartOnly) {
  SoundManager* manager = MakeManager({0.0f, 0.5f});
  Frames(2);
  const auto before = manager->stems[0].clip;
  const auto menuTheme = SoundGenerator::Tone("menu", 330.0f, 1.0f);
  manager->SetStem(0, menuTheme);
  EXPECT_EQ(manager->GetStem(0), menuTheme);
  EXPECT_EQ(manager->stems[0].source->clip, before) << "heard only after a restart";

  RoutineHost::Instance().StartRoutine(manager->RestartAllStems());
  // No frame has run yet: starting the routine carries it up to its first wait at once, and that
  // part already swaps the clip.
  EXPECT_EQ(manager->stems[0].source->clip, menuTheme);
  Frames(2);
  EXPECT_EQ(Volume(*manager, 0), 0.1f) << "a routine started on another component finishes too";
}

TEST_F(SoundManagerTest, AnUndefinedStemIsRefusedWithAnErrorAndChangesNothing) {
  SoundManager* manager = MakeManager({0.0f, 0.5f});
  const auto clip = SoundGenerator::Tone("other", 550.0f, 1.0f);
  // With two stems, 2 is the first index past the end.
  for (int index : {2, 3, -1}) {
    SCOPED_TRACE(index);
    LogCapture log;
    manager->SetStem(index, clip);
    // Compared before GetStem is called, so the single message comes from SetStem.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Trying to set an undefined stem"});
    EXPECT_EQ(manager->GetStem(index), nullptr);
    EXPECT_NE(manager->GetStem(0), clip);
    EXPECT_NE(manager->GetStem(1), clip);
    EXPECT_EQ(manager->stems.size(), 2u);
  }
}

TEST_F(SoundManagerTest, ASecondSoundManagerLeavesTheFirstAndItsMusicAlone) {
  SoundManager* first = MakeManager({0.0f});
  Frames(10);
  // The unsaved coins and the changed mixer value serve as markers: loading the save again or
  // applying the saved volumes again would overwrite them.
  PlayerDataDive::Instance()->SetCoins(SecureIntValue(42));  // not saved yet
  first->mixer->SetFloat("MusicVolume", -20.0f);
  const float playedBefore = first->stems[0].source->time();

  Scene& later = engine.CreateScene("MainDive_new");
  engine.SetActiveScene(later);
  // Held as a Ref because the object is destroyed during the next frame, when a plain pointer
  // would dangle.
  Ref<SceneObject> second = &MakeManager({0.0f}, "SecondSoundManager")->sceneObject();
  Frames(1);
  EXPECT_FALSE(second) << "the duplicate destroys itself";
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_EQ(PlayerDataDive::Instance()->coins().GetValue(), 42) << "the player data was not reloaded";
  float music = 0.0f;
  ASSERT_TRUE(first->mixer->GetFloat("MusicVolume", music));
  EXPECT_EQ(music, -20.0f);
  // About half a second of the 2 s clip has played, so it cannot have wrapped, and a restart would
  // have put the time back near 0.
  EXPECT_GT(first->stems[0].source->time(), playedBefore) << "the music was not restarted";
  EXPECT_EQ(Volume(*first, 0), 0.1f);
}

TEST_F(SoundManagerTest, EveryStemFollowsThePitchOfTheMusicSource) {
  SoundManager* manager = MakeManager({0.0f, 0.5f});
  Frames(2);
  ASSERT_NE(manager->musicSource(), nullptr);
  manager->musicSource()->pitch = 0.5f;
  Frames(1);
  EXPECT_EQ(manager->stems[0].source->pitch, 0.5f);
  EXPECT_EQ(manager->stems[1].source->pitch, 0.5f);
  // Taken after the frame that passed the pitch on, so the next two frames run wholly at half
  // speed: 2 * 0.05 * 0.5 = 0.05 s.
  const float at = manager->stems[0].source->time();
  Frames(2);
  EXPECT_NEAR(manager->stems[0].source->time() - at, 0.05f, 1e-5f) << "half speed over 0.1 s";
  EXPECT_EQ(manager->stems[0].source->time(), manager->stems[1].source->time());
  manager->musicSource()->pitch = 1.0f;
  Frames(1);
  EXPECT_EQ(manager->stems[1].source->pitch, 1.0f);
}

TEST_F(SoundManagerTest, TheBaseStemsBecomeAudibleEvenWhenTheRestartsHostStopsIt) {
  SoundManager* manager = MakeManager({0.0f, 0.5f});
  Frames(2);
  SceneObject* state = SceneObject::Create("LoadoutState");
  auto* host = state->AddComponent<SpeedRatioDriver>();
  // The component serves only as a host for the routine here; while disabled it can still start
  // one but does not touch the volumes.
  host->SetEnabled(false);
  host->StartRoutine(manager->RestartAllStems());
  ASSERT_EQ(Volume(*manager, 0), 0.0f);
  // The host goes before the restart's wait is over, so making the base stem audible cannot depend
  // on the routine reaching its end.
  state->SetActive(false);  // its routines end with it
  Frames(2);
  EXPECT_EQ(Volume(*manager, 0), 0.1f);
  EXPECT_EQ(Volume(*manager, 1), 0.0f);
}

TEST_F(SoundManagerTest, OfOverlappingRestartsOnlyTheLastMakesTheStemsAudible) {
  SoundManager* manager = MakeManager({0.0f});
  Frames(2);
  manager->StartRoutine(manager->RestartAllStems());
  // The restarts begin at 0 and 0.03 s. At 0.06 s the first is 0.06 s old and the second 0.03 s;
  // at 0.09 s the second is 0.06 s old too. The steps therefore fit only a wait that is longer
  // than 0.03 s and over by 0.06 s.
  engine.Step(0.03f);
  manager->StartRoutine(manager->RestartAllStems());
  engine.Step(0.03f);
  EXPECT_EQ(Volume(*manager, 0), 0.0f) << "the first restart's wait is over, the last one's is not";
  engine.Step(0.03f);
  EXPECT_EQ(Volume(*manager, 0), 0.1f);
}
