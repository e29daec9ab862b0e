// Sequences and mixes of generated sounds, as content describes music in bars and layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/sound_generator.h"
#include "engine/content/asset_file.h"
#include "engine/reflect/content_error.h"

using namespace engine;

namespace {

// Runs a description through the same loader that content uses, without a file on disk. A refused
// description throws ContentError to the caller.
std::shared_ptr<AudioClip> Describe(const std::string& text) {
  AssetFileContext ctx("sounds/test.json");
  return SoundGenerator::FromDescription("test", nlohmann::json::parse(text), ctx);
}

// Gives the message of a refusal, or an empty string if the description was accepted, so that
// searching it for a reason fails.
std::string Refusal(const std::string& text) {
  try {
    Describe(text);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

float Peak(const AudioClip& clip) {
  float peak = 0.0f;
  for (const float v : clip.samples()) peak = std::max(peak, std::fabs(v));
  return peak;
}

constexpr const char* kBeep =
    R"({"tone": {"frequency": 440, "seconds": 0.25, "wave": "square", "volume": 0.5}})";
constexpr const char* kLong =
    R"({"tone": {"frequency": 220, "seconds": 0.5, "wave": "square", "volume": 0.5}})";

}  // namespace

TEST(SoundGeneratorCombineTest, SequencesFollowOnRepeatAndScale) {
  const auto once = Describe(kBeep);
  const auto twice = Describe(std::string(R"({"sequence": {"sounds": [)") + kBeep + "," + kLong + "]}}");
  EXPECT_NEAR(twice->length(), 0.75f, 1e-3f);
  EXPECT_TRUE(std::equal(once->samples().begin(), once->samples().end(), twice->samples().begin()))
      << "the first sound comes first, unchanged";

  const auto bars =
      Describe(std::string(R"({"sequence": {"sounds": [)") + kBeep + R"(], "repeat": 4, "volume": 0.5}})");
  ASSERT_EQ(bars->samples().size(), 4 * once->samples().size());
  for (size_t i = 0; i < once->samples().size(); ++i) {
    EXPECT_FLOAT_EQ(bars->samples()[i], 0.5f * once->samples()[i]);
    EXPECT_FLOAT_EQ(bars->samples()[3 * once->samples().size() + i], 0.5f * once->samples()[i]);
  }
}

TEST(SoundGeneratorCombineTest, MixesLastAsLongAsTheLongestLayerAndClipTheirSum) {
  const auto both = Describe(std::string(R"({"mix": {"sounds": [)") + kBeep + "," + kLong + "]}}");
  EXPECT_NEAR(both->length(), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(Peak(*both), 1.0f) << "two squares of 0.5 add up where they agree";
  const auto loud =
      Describe(std::string(R"({"mix": {"sounds": [)") + kBeep + "," + kBeep + "," + kBeep + "]}}");
  EXPECT_FLOAT_EQ(Peak(*loud), 1.0f) << "clipped, never beyond full scale";
  const auto tail = Describe(std::string(R"({"mix": {"sounds": [)") + kBeep + "," + kLong + "]}}");
  const auto alone = Describe(kLong);
  const size_t after = Describe(kBeep)->samples().size() + 10;
  EXPECT_FLOAT_EQ(tail->samples()[after], alone->samples()[after])
      << "after the short layer only the long one plays";
}

// Layers that loop together must match to the frame, though every note rounds its length down.
TEST(SoundGeneratorCombineTest, AGivenLengthPadsOrCutsEachPassToTheFrame) {
  const std::string thirds = R"({"notes": {"notes": [[440, 0.3333], [550, 0.3333], [660, 0.3333]]}})";
  const auto padded = Describe(R"({"sequence": {"sounds": [)" + thirds + R"(], "seconds": 1, "repeat": 3}})");
  EXPECT_EQ(padded->samples().size(), 3u * SoundGenerator::kRate);
  EXPECT_EQ(padded->samples()[SoundGenerator::kRate - 1], 0.0f) << "padded with silence";
  const auto cut = Describe(std::string(R"({"mix": {"sounds": [)") + kLong + R"(], "seconds": 0.2}})");
  EXPECT_EQ(cut->samples().size(), static_cast<size_t>(0.2f * SoundGenerator::kRate));
  EXPECT_EQ(cut->samples().back(), 0.0f) << "a cut fades out instead of clicking";
  EXPECT_NE(Refusal(R"({"mix": {"sounds": [)" + thirds + R"(], "seconds": 0}})")
                .find("mix.seconds': seconds must be above 0"),
            std::string::npos);
}

TEST(SoundGeneratorCombineTest, FaultyDescriptionsAreRefusedWithTheReason) {
  struct Case {
    std::string text;
    const char* problem;
  };
  std::string deep = kBeep;
  for (int i = 0; i < 17; ++i) deep = R"({"sequence": {"sounds": [)" + deep + "]}}";
  const Case cases[] = {
      {R"({"sequence": {"sounds": []}})", "expected a list of one or more sound descriptions"},
      {R"({"mix": {"sounds": {"tone": {}}}})", "expected a list of one or more sound descriptions"},
      {R"({"mix": {}})", "sounds"},
      {std::string(R"({"sequence": {"sounds": [)") + kBeep + R"(], "repeat": 0}})",
       "sequence.repeat': repeat must be from 1 to 1000"},
      {R"({"sequence": {"sounds": [{"tone": {"seconds": -1}}]}})", "seconds must be above 0"},
      {std::string(R"({"sequence": {"sounds": [)") + kLong + "," + kLong + R"(], "repeat": 1000}})",
       "a sound lasts at most 60 seconds"},
      // Every way of asking for more than a minute of samples.
      {R"({"tone": {"seconds": 61}})", "tone.seconds': seconds must be above 0 and at most 60"},
      {R"({"noise": {"seconds": 600}})", "noise.seconds': seconds must be above 0 and at most 60"},
      {R"({"notes": {"notes": [[440, 40], [0, 21]]}})", "a sound lasts at most 60 seconds"},
      {R"({"sequence": {"sounds": [{"noise": {"seconds": 30}}], "repeat": 3}})",
       "a sound lasts at most 60 seconds"},
      {R"({"mix": {"sounds": [{"noise": {"seconds": 1}}], "seconds": 61}})",
       "seconds must be above 0 and at most 60"},
      {R"({"sequence": {"sounds": [{"noise": {"seconds": 40}}, {"noise": {"seconds": 40}}]}})",
       "a sound lasts at most 60 seconds"},
      {deep, "sequences and mixes nest at most 16 deep"},
      {R"({"chord": {}})", "unknown generator 'chord' (tone, noise, notes, sequence or mix)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(Refusal(c.text).find(c.problem), std::string::npos) << Refusal(c.text);
  }
  EXPECT_NE(
      Refusal(R"({"sequence": {"sounds": [{"notes": {"notes": [[0, 0.1]]}}, {"tone": {"seconds": -1}}]}})")
          .find("[1]"),
      std::string::npos)
      << "names the faulty sound in the list";
  EXPECT_NEAR(Describe(R"({"sequence": {"sounds": [{"noise": {"seconds": 20}}], "repeat": 3}})")->length(),
              60.0f, 1e-3f)
      << "a whole minute is a sound";
  // After a refusal of too deep a file, ordinary files still load.
  EXPECT_NO_THROW(Describe(std::string(R"({"mix": {"sounds": [)") + kBeep + "]}}"));
}
