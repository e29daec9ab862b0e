#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_generator.h"
#include "engine/audio/wav_reader.h"
#include "engine/content/asset_file.h"
#include "engine/core/engine.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

// Builds a 16-bit PCM file: a 44-byte header, then the interleaved samples. Integers are copied in
// the machine's own byte order, so the result is a valid RIFF file only where that is
// little-endian.
std::string Wav16(int rate, int channels, const std::vector<int16_t>& samples) {
  std::string out;
  auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  u32(36 + data);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, for example 8000 * 2 channels * 2 bytes = 32000.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out += "data";
  u32(data);
  out.append(reinterpret_cast<const char*>(samples.data()), data);
  return out;
}

// Returns the refusal's message, or an empty string if loading succeeded, in which a search for
// the expected text then fails. Other exception types pass through.
std::string Error(const std::function<void()>& load) {
  try {
    load();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

constexpr const char* kMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"},
             {"name": "MusicStems", "parent": "Music"}],
  "parameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "MusicVolume", "group": "Music"},
                 {"name": "MasterSFXVolume", "group": "SFX"}]})";

}  // namespace

TEST(AudioClipTest, WavFilesLoadAsFloatSamples) {
  test::TempContent content;
  content.Write("sounds/hit.wav", Wav16(8000, 2, {0, 0, 16384, -16384, 32767, -32768, 0, 0}));
  AssetFileContext ctx("scene.json");
  auto clip = AudioClip::FromContent("hit", ctx);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->frequency, 8000);
  EXPECT_EQ(clip->frameCount(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
  EXPECT_FLOAT_EQ(clip->samples()[2], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples()[5], -1.0f);
}

TEST(AudioClipTest, DamagedWavFilesAreRefusedWithTheReason) {
  std::string truncated = Wav16(8000, 1, {1, 2, 3, 4});
  truncated.resize(truncated.size() - 4);
  std::string adpcm = Wav16(8000, 1, {1, 2});
  adpcm[20] = 2;  // format 2
  const std::pair<std::string, const char*> cases[] = {
      {"hello", "not a WAVE file"},
      {truncated, "a chunk runs past the end"},
      {adpcm, "unsupported sample format 2"},
      {std::string("RIFF\0\0\0\0WAVE", 12), "no format chunk"},
      {Wav16(8000, 1, std::vector<int16_t>(61 * 8000)), "a sound lasts at most 60 seconds"},
      {Wav16(384000, 8, std::vector<int16_t>(AudioClip::kMaxSamples + 8)), "holds at most 5760000 samples"},
  };
  for (const auto& [bytes, expected] : cases) {
    WavData data;
    std::string error;
    EXPECT_FALSE(ReadWav(std::vector<uint8_t>(bytes.begin(), bytes.end()), data, error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
  test::TempContent content;
  content.Write("sounds/bad.wav", "hello");
  AssetFileContext ctx("scene.json");
  EXPECT_NE(Error([&] { AudioClip::FromContent("bad", ctx); }).find("sounds/bad.wav: not a WAVE file"),
            std::string::npos);
  EXPECT_NE(Error([&] { AudioClip::FromContent("none", ctx); }).find("no sound 'none'"), std::string::npos);
  // A file larger than the longest sound is refused before it is read.
  content.Write("sounds/huge.wav", Wav16(8000, 1, {1, 2}));
  std::filesystem::resize_file(content.Path("sounds/huge.wav"), 64u << 20);
  EXPECT_NE(Error([&] { AudioClip::FromContent("huge", ctx); }).find("longer than any sound may be"),
            std::string::npos);
}

TEST(SoundGeneratorTest, TonesNotesAndNoiseHaveTheirLengthAndPitch) {
  auto tone = SoundGenerator::Tone("beep", 441, 1.0f, Waveform::Square);
  EXPECT_FLOAT_EQ(tone->length(), 1.0f);
  int rises = 0;
  for (size_t i = 1; i < tone->samples().size(); ++i)
    rises += tone->samples()[i - 1] < 0 && tone->samples()[i] >= 0;
  EXPECT_NEAR(rises, 441, 2);
  float peak = 0;
  for (float v : tone->samples()) peak = std::max(peak, std::fabs(v));
  EXPECT_FLOAT_EQ(peak, 0.5f);
  EXPECT_FLOAT_EQ(tone->samples().front(), 0.0f) << "fades in";

  EXPECT_NEAR(SoundGenerator::Notes("tune", {{440, 0.25f}, {0, 0.25f}, {660, 0.5f}})->length(), 1.0f, 1e-3);
  EXPECT_EQ(SoundGenerator::Noise("hiss", 0.2f, 0.5f, 7)->samples(),
            SoundGenerator::Noise("hiss", 0.2f, 0.5f, 7)->samples());

  test::TempContent content;
  content.Write("sounds/coin.json",
                R"({"tone": {"frequency": 880, "to": 1320, "seconds": 0.12, "wave": "triangle"}})");
  content.Write("sounds/loud.json", R"({"tone": {"seconds": 0}})");
  content.Write("sounds/odd.json", R"({"chord": {}})");
  AssetFileContext ctx("scene.json");
  EXPECT_NEAR(AudioClip::FromContent("coin", ctx)->length(), 0.12f, 1e-4);
  EXPECT_NE(
      Error([&] { AudioClip::FromContent("loud", ctx); }).find("tone.seconds': seconds must be above 0"),
      std::string::npos);
  EXPECT_NE(Error([&] { AudioClip::FromContent("odd", ctx); }).find("unknown generator 'chord'"),
            std::string::npos);
}

TEST(AudioMixerTest, ExposedDecibelParametersSetGroupVolumes) {
  test::TempContent content;
  content.Write("mixers/Main.json", kMixer);
  AssetFileContext ctx("scene.json");
  auto mixer = AudioMixer::FromContent("Main", ctx);
  float db = 1.0f;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -35.0f));
  mixer->GetFloat("MusicVolume", db);
  EXPECT_EQ(db, -35.0f);
  EXPECT_FALSE(mixer->SetFloat("Reverb", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("Reverb", db));
  // Not a number is refused, unlike the out-of-range value below, which is accepted and raised to
  // the lowest level.
  EXPECT_FALSE(mixer->SetFloat("MusicVolume", NAN));
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -500.0f));
  mixer->GetFloat("MasterVolume", db);
  EXPECT_EQ(db, AudioMixer::kMinDb);

  // A source sounds at its volume times every group above it.
  Engine engine;
  auto* source = SceneObject::Create("stem")->AddComponent<AudioSource>();
  source->volume = 0.8f;
  // The group must belong to the same loaded mixer as above, or the changes made through it below
  // would not reach the source.
  source->outputAudioMixerGroup = AudioMixerGroup::FromContent("Main/MusicStems", ctx);
  // Clears the settings made above, since a master at its lowest level would hide the effect of
  // the music group.
  mixer->ResetParameters();
  mixer->SetFloat("MusicVolume", -6.0206f);
  // -6.0206 dB is a factor of 0.5, inherited from Music by MusicStems: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(source->EffectiveVolume(), 0.4f, 1e-4);
  mixer->SetFloat("MasterVolume", -80.0f);
  // By the decibel formula -80 would be a factor of 0.0001, but the result has to be exactly
  // silent.
  EXPECT_EQ(source->EffectiveVolume(), 0.0f);
  mixer->ResetParameters();
}

TEST(AudioMixerTest, FindsGroupsMatchingANameAndRejectsBadMixers) {
  test::TempContent content;
  content.Write("mixers/Main.json", kMixer);
  content.Write("mixers/Orphan.json", R"({"groups": [{"name": "A", "parent": "Nowhere"}]})");
  content.Write("mixers/Twice.json",
                R"({"groups": [{"name": "A"}], "parameters": [{"name": "V", "group": "B"}]})");
  AssetFileContext ctx("scene.json");
  auto mixer = AudioMixer::FromContent("Main", ctx);
  std::vector<std::string> paths;
  for (const auto& g : mixer->FindMatchingGroups("Music")) paths.push_back(g->Path());
  // The match is not on the whole name, as MusicStems is found too, and a parent comes before its
  // child.
  EXPECT_EQ(paths, (std::vector<std::string>{"Master/Music", "Master/Music/MusicStems"}));
  EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());
  // The asset name is the mixer and the group alone, whereas Path lists the parents.
  EXPECT_EQ(mixer->FindGroup("SFX")->AssetName(), "Main/SFX");

  EXPECT_NE(Error([&] { AudioMixer::FromContent("Orphan", ctx); }).find("no earlier group 'Nowhere'"),
            std::string::npos);
  EXPECT_NE(Error([&] { AudioMixer::FromContent("Twice", ctx); }).find("no group 'B'"), std::string::npos);
  EXPECT_NE(Error([&] { AudioMixerGroup::FromContent("Main/Voice", ctx); }).find("has no group 'Voice'"),
            std::string::npos);
}

TEST(AudioMixerTest, GroupsKeepTheirMixerAlive) {
  std::shared_ptr<AudioMixerGroup> group;
  {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name = "Temp";
    mixer->AddGroup("Master");
    group = mixer->AddGroup("Music", "Master");
    mixer->ExposeParameter("MasterVolume", "Master");
    mixer->SetFloat("MasterVolume", -20.0f);
  }
  EXPECT_EQ(group->Path(), "Master/Music");
  // The mixer's own pointer is gone, yet the group still reads its parent's volume: -20 dB is
  // 10^(-20/20) = 0.1.
  EXPECT_NEAR(group->Gain(), 0.1f, 1e-5);
}
