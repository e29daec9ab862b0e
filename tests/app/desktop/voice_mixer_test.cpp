// Mixing the engine's voices into the window's stereo stream, block after block.

#include "app/desktop/voice_mixer.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

// The test clips use the mixer's own rate, so at pitch 1 each output frame moves on by exactly one
// clip sample.
constexpr int kRate = app::VoiceMixer::kRate;

class VoiceMixerTest : public ::testing::Test {
 protected:
  // Sample i of the ramp holds i / 1000, so a mixed value tells which clip sample was heard: 0.099
  // is sample 99.
  VoiceMixerTest() {
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    clip = engine::AudioClip::Create("ramp", kRate, 1, std::move(ramp));
    source = engine::SceneObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  }

  // Builds the engine's report of a single voice, with its time in seconds into the clip. The
  // voice holds a bare pointer to the clip, which the fixture keeps alive.
  engine::AudioFrame Frame(double time, bool loop = false, float pitch = 1.0f, float volume = 1.0f) const {
    engine::AudioFrame frame;
    frame.voices.push_back({source, clip.get(), time, volume, pitch, loop, false});
    return frame;
  }
  // The output interleaves left and right, so frame i starts at index 2i.
  float Left(size_t i) const { return out[i * 2]; }

  engine::Engine engine;
  std::shared_ptr<engine::AudioClip> clip;
  engine::AudioSource* source = nullptr;
  app::VoiceMixer mixer;
  std::vector<float> out;
};

TEST_F(VoiceMixerTest, ConsecutiveBlocksJoinWhereTheLastOneEnded) {
  mixer.Mix(Frame(0.0), 100, out);
  ASSERT_EQ(out.size(), 200u);
  EXPECT_FLOAT_EQ(Left(0), 0.0f);
  EXPECT_FLOAT_EQ(Left(99), 0.099f);
  EXPECT_FLOAT_EQ(out[99 * 2 + 1], 0.099f);  // a mono clip sounds on both sides
  // The engine's clock ran a little ahead of the samples taken: the mix goes on without a jump.
  mixer.Mix(Frame(130.0 / kRate), 100, out);
  // The first block used samples 0 to 99, so the next one starts at 100 although the engine
  // already says 130.
  EXPECT_FLOAT_EQ(Left(0), 0.100f);
}

TEST_F(VoiceMixerTest, AVoiceThatMovedIsPickedUpWhereTheEngineSays) {
  mixer.Mix(Frame(0.01), 100, out);
  // A voice the mixer has not met starts at the engine's time: 0.01 seconds in is sample 480.
  EXPECT_FLOAT_EQ(Left(0), 0.48f);
  mixer.Mix(Frame(0.0), 10, out);  // restarted from the top, however soon
  EXPECT_FLOAT_EQ(Left(0), 0.0f);
  EXPECT_FLOAT_EQ(Left(9), 0.009f);
}

TEST_F(VoiceMixerTest, LoopsWrapAndOneShotEndsFallSilent) {
  mixer.Mix(Frame(990.0 / kRate, true), 20, out);
  EXPECT_FLOAT_EQ(Left(9), 0.999f);
  EXPECT_FLOAT_EQ(Left(10), 0.0f);
  EXPECT_FLOAT_EQ(Left(11), 0.001f);
  // The engine's loop came round too: that is no restart.
  mixer.Mix(Frame(12.0 / kRate, true), 5, out);
  // The mixer stands at 990 + 20 - 1000 = 10 after the wrap and the engine says 12. That is close
  // enough to carry on from its own position.
  EXPECT_FLOAT_EQ(Left(0), 0.010f);

  // A fresh mixer has no position left over from the looping voice of the same source.
  app::VoiceMixer once;
  once.Mix(Frame(990.0 / kRate, false), 20, out);
  EXPECT_FLOAT_EQ(Left(9), 0.999f);
  EXPECT_FLOAT_EQ(Left(10), 0.0f);
  EXPECT_FLOAT_EQ(Left(19), 0.0f);
}

TEST_F(VoiceMixerTest, PitchAndVolumeShapeTheSamples) {
  mixer.Mix(Frame(0.0, false, 2.0f, 0.5f), 4, out);
  // Pitch 2 steps two samples a frame, so frame 1 hears sample 2 and frame 3 hears sample 6, each
  // halved by the volume.
  EXPECT_FLOAT_EQ(Left(1), 0.002f * 0.5f);
  EXPECT_FLOAT_EQ(Left(3), 0.006f * 0.5f);
}

TEST_F(VoiceMixerTest, LoudVoicesTogetherAreClampedNotWrapped) {
  auto loud = engine::AudioClip::Create("loud", kRate, 2, std::vector<float>(200, 0.8f));
  engine::AudioFrame frame;
  // Two voices at 0.8 add up to 1.6 on each side, past the limit of 1.
  for (int i = 0; i < 2; ++i) frame.voices.push_back({source, loud.get(), 0.0, 1.0f, 1.0f, false, i == 1});
  mixer.Mix(frame, 10, out);
  for (const float s : out) EXPECT_FLOAT_EQ(s, 1.0f);
}

TEST_F(VoiceMixerTest, TheGlobalPauseSilencesAllButSourcesThatPlayThroughIt) {
  engine::AudioFrame paused = Frame(500.0 / kRate);
  paused.paused = true;
  mixer.Mix(paused, 10, out);
  EXPECT_FLOAT_EQ(Left(5), 0.0f);

  // The same frame is mixed again, so the flag must be read from the source at mixing time. The
  // silent block has not moved the voice on: frame 5 is sample 500 + 5.
  source->ignoreListenerPause = true;
  mixer.Mix(paused, 10, out);
  EXPECT_FLOAT_EQ(Left(5), 0.505f);
}

}  // namespace
