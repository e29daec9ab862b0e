#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_generator.h"
#include "engine/content/asset_file.h"
#include "engine/core/engine.h"

using namespace engine;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The clip is assigned after the source was added to an active object, so nothing sounds until a
  // test asks for it.
  AudioSource* Make(float clipSeconds) {
    SceneObject* o = SceneObject::Create("speaker");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = SoundGenerator::Tone("beep", 440, clipSeconds);
    return source;
  }
  Engine engine;
};

TEST_F(AudioSourceTest, StopsPlayingWhenItsClipEndsAndPitchScalesThat) {
  const struct {
    float pitch;
    int framesToEnd;  // frames of 0.1 s; started between frames, it sounds from the next one
  } cases[] = {{1.0f, 10}, {2.0f, 5}, {0.5f, 20}};
  for (const auto& c : cases) {
    AudioSource* s = Make(1.0f);
    s->pitch = c.pitch;
    s->Play();
    // Stops one frame short of the end, to catch a clip that finishes early as well as one that
    // runs on. At pitch 2 a 1 s clip lasts 0.5 s, or 5 frames.
    engine.StepFrames(c.framesToEnd - 1, 0.1f);
    EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
    engine.Step(0.1f);
    EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
    EXPECT_EQ(s->time(), 0.0f);
  }
}

// Started during a frame, a clip sounds from the end of that frame: its time counts from the next.
class PlayInUpdate : public Component {
 public:
  AudioSource* source = nullptr;
  bool done = false;
  void Update() override {
    // Without the flag the clip would be started again on each frame.
    if (!done) source->Play();
    done = true;
  }
};

TEST_F(AudioSourceTest, PlayedDuringAFrameCountsFromTheNextFrame) {
  AudioSource* s = Make(0.3f);
  s->sceneObject().AddComponent<PlayInUpdate>()->source = s;
  engine.Step(0.1f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  engine.StepFrames(2, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  // This is the third step after the starting frame, which completes the 0.3 s clip.
  engine.Step(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndOneShotsEndOnTheirOwn) {
  AudioSource* s = Make(0.5f);
  s->loop = true;
  s->Play();
  engine.StepFrames(13, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  // 1.3 s into a 0.5 s loop is two full passes and 0.3 s.
  EXPECT_NEAR(s->time(), 0.3f, 1e-4);

  AudioSource* shot = Make(1.0f);
  shot->PlayOneShot(SoundGenerator::Tone("coin", 880, 0.3f), 0.5f);
  EXPECT_TRUE(shot->isPlaying());
  // The one-shot lasts as long as its own 0.3 s clip, not the 1 s clip assigned to the source.
  engine.StepFrames(2, 0.1f);
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_EQ(engine.GetSystem<AudioSystem>().frame().voices.size(), 2u) << "the loop and the one-shot";
  engine.Step(0.1f);
  EXPECT_FALSE(shot->isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsSourcesButGameTimeDoesNot) {
  AudioSource* s = Make(1.0f);
  AudioSource* ui = Make(1.0f);
  ui->ignoreListenerPause = true;
  s->Play();
  ui->Play();
  engine.Step(0.1f);
  // The pause is global, so it must be lifted again before normal playback can be checked.
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  engine.StepFrames(5, 0.1f);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4);
  // The source that ignores the pause gains five more frames: 0.1 + 0.5 = 0.6.
  EXPECT_NEAR(ui->time(), 0.6f, 1e-4);
  AudioListener::SetPause(false);
  engine.time().timeScale = 0.0f;  // a paused game still hears its music
  engine.StepFrames(3, 0.1f);
  EXPECT_NEAR(s->time(), 0.4f, 1e-4);
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterItsDelay) {
  AudioSource* s = Make(1.0f);
  s->PlayDelayed(0.5f);
  // A source waiting out its delay already counts as playing, and clipSounding tells the two
  // stages apart.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(s->clipSounding());
  engine.StepFrames(4, 0.1f);
  EXPECT_FALSE(s->clipSounding());
  engine.Step(0.1f);  // the delay is over: the clip starts now
  EXPECT_TRUE(s->clipSounding());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  engine.Step(0.1f);
  EXPECT_TRUE(s->clipSounding());
  EXPECT_NEAR(s->time(), 0.1f, 1e-4);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingStops) {
  SceneObject* o = SceneObject::Create("music");
  // Kept inactive so that the clip and loop are in place when activation starts the source.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = SoundGenerator::Tone("theme", 220, 2.0f);
  s->loop = true;
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->playOnAwake = false;
  o->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  s->clip.reset();
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "nothing to play";
}

// Where nothing plays (the headless backend) a generated clip is never synthesised: its length
// alone ends it on time. A listener that asks for the samples gets them, as long as announced.
TEST_F(AudioSourceTest, AGeneratedClipIsSynthesisedOnlyWhenItsSamplesAreAskedFor) {
  AssetFileContext ctx("sounds/beep.json");
  const std::shared_ptr<AudioClip> clip = SoundGenerator::FromDescription(
      "beep", nlohmann::json::parse(R"({"tone": {"frequency": 440, "seconds": 0.5}})"), ctx);
  AudioSource* s = Make(0.5f);
  s->clip = clip;
  s->Play();
  engine.StepFrames(5, 0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_GT(engine.GetSystem<AudioSystem>().headless().framesSubmitted(), 0);
  EXPECT_FALSE(clip->synthesised());
  EXPECT_EQ(clip->samples().size(), static_cast<size_t>(clip->frameCount()));
  EXPECT_TRUE(clip->synthesised());
}
