/*
 * Checks the binary save store from first start to damaged disk: which file versions load, what a
 * save writes, and what happens to files that can't be used. Files are built byte by byte or taken
 * from the store, put into the fixture's folder and loaded by recreating the singleton. Outdated
 * and malformed files are renamed and replaced by a new save, while a path that can't be read at
 * all is left alone and blocks saving for the session. Several tests patch bytes at fixed offsets,
 * so they depend on the exact field order of the hand-built image.
 */
#include "game/data/player_data_dive_bin.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/files/binary_reader.h"
#include "engine/files/binary_writer.h"
#include "game/data/save_folder_fixture.h"

namespace {

// A file image of the given version with recognisable values in every field it has.
std::vector<uint8_t> FileOfVersion(int version) {
  engine::BinaryWriter out;
  out.WriteInt32(version);
  out.WriteInt32(321);  // coins
  out.WriteInt32(1);
  out.WriteInt32(static_cast<int>(ConsumableType::ZOOM));
  out.WriteInt32(2);
  out.WriteInt32(2);
  out.WriteString("Ad");
  out.WriteString("Rin");
  out.WriteInt32(1);  // usedCharacter
  out.WriteInt32(1);
  out.WriteString("Rin:Hat");
  out.WriteInt32(0);  // usedAccessory
  out.WriteInt32(4);  // accessorySelectorIndex
  out.WriteInt32(1);
  out.WriteString("The Great Canyon");
  out.WriteInt32(0);     // usedTheme
  out.WriteInt32(1500);  // bestDistance
  out.WriteInt32(9000);  // bestScore
  out.WriteInt32(17);    // premium
  out.WriteInt32(1);
  out.WriteString("Me");
  out.WriteInt32(9000);
  // One challenge takes 16 bytes: its type, progress, target and reward.
  out.WriteInt32(1);
  out.WriteInt32(static_cast<int>(ChallengeType::MULTIPLIER));
  out.WriteFloat(4.0f);
  out.WriteFloat(8.0f);
  out.WriteInt32(3);
  // The additions build up, so a version 9 image also holds the fields of 7 and 8, while version 6
  // ends after the challenges.
  if (version >= 7) out.WriteString("Rin");
  if (version >= 8) out.WriteBool(true);
  if (version >= 9) {
    out.WriteFloat(-10.0f);
    out.WriteFloat(-20.0f);
    out.WriteFloat(-30.0f);
    out.WriteFloat(90.0f);
  }
  if (version >= 10) {
    out.WriteInt32(2);
    out.WriteInt32(5);
  }
  return out.TakeBytes();
}

class PlayerDataDiveBinTest : public SaveFolderTest {
 protected:
  std::string BinPath() const { return folder + "/saveDive.bin"; }
  // Imitates a program start: the old instance is dropped and the new one loads from disk.
  // References from an earlier call are dead afterwards, so copy what is still needed before
  // calling it again.
  PlayerDataDive_bin& Restart() {
    PlayerDataDive_bin::DestroyInstance();
    PlayerDataDive_bin::Create();
    return *PlayerDataDive_bin::Instance();
  }
  int FileVersion() const {
    // Reads from disk, not from the store, so it shows what was really saved.
    const std::vector<uint8_t> bytes = ReadBytes(BinPath());
    engine::BinaryReader in(bytes);
    return in.ReadInt32("version");
  }
};

}  // namespace

TEST_F(PlayerDataDiveBinTest, FirstStartWritesVersion11AndEverythingRoundTrips) {
  PlayerDataDive_bin& store = Restart();
  EXPECT_EQ(store.saveFile, BinPath());
  EXPECT_EQ(store.characters, std::vector<std::string>{"Ad"});
  EXPECT_EQ(store.themes, std::vector<std::string>{"The Great Canyon"});
  EXPECT_EQ(store.usedAccessory, -1);
  EXPECT_EQ(store.challenges.size(), 2u);
  EXPECT_EQ(store.masterVolume, std::numeric_limits<float>::lowest());
  EXPECT_EQ(FileVersion(), 11);

  store.coins = 5;
  store.premium = 6;
  store.Add(ConsumableType::COIN_MAG);
  store.AddAccessory("Ad:Cap");
  // The lower score goes in first, so finding B at the top after loading shows that the table was
  // sorted.
  store.InsertScore(300, "A");
  store.InsertScore(700, "B");
  store.previousName = "Rin";
  store.licenceAccepted = true;
  store.masterVolume = -5.0f;
  store.ftueLevel = 2;
  store.rank = 3;
  ASSERT_TRUE(store.Save());
  // Copied out before the restart destroys the store. Comparing whole images covers every written
  // field at once.
  const std::vector<uint8_t> written = store.WriteTo();

  PlayerDataDive_bin& loaded = Restart();
  EXPECT_EQ(loaded.WriteTo(), written);
  EXPECT_EQ(loaded.highscores[0].name, "B");
  EXPECT_EQ(loaded.consumables.at(ConsumableType::COIN_MAG), 1);
}

TEST_F(PlayerDataDiveBinTest, Version9LoadsWithoutFtueAndRankThenSavesVersion11) {
  WriteBytes(BinPath(), FileOfVersion(9));
  PlayerDataDive_bin& store = Restart();
  EXPECT_EQ(store.coins, 321);
  EXPECT_EQ(store.consumables, (ConsumableStock{{ConsumableType::ZOOM, 2}}));
  EXPECT_EQ(store.characters, (std::vector<std::string>{"Ad", "Rin"}));
  EXPECT_EQ(store.characterAccessories, std::vector<std::string>{"Rin:Hat"});
  EXPECT_EQ(store.accessorySelectorIndex, 4);
  EXPECT_EQ(store.bestScore, 9000);
  EXPECT_EQ(store.premium, 17);
  ASSERT_EQ(store.highscores.size(), 1u);
  EXPECT_EQ(store.highscores[0].name, "Me");
  // Loading tops the list up to two, so the single stored challenge stays first and a new one
  // follows.
  ASSERT_EQ(store.challenges.size(), 2u);  // the stored one, then one refill
  EXPECT_EQ(store.challenges[0]->GetChallengeType(), ChallengeType::MULTIPLIER);
  EXPECT_EQ(store.challenges[0]->progress, 4.0f);
  EXPECT_EQ(store.previousName, "Rin");
  EXPECT_TRUE(store.licenceAccepted);
  EXPECT_EQ(store.accelerometerSens, 90.0f);
  EXPECT_EQ(store.ftueLevel, 0);
  EXPECT_EQ(store.rank, 0);

  store.rank = 1;
  // Saving always writes the current version, so the older file is upgraded by its first save.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(FileVersion(), 11);
  EXPECT_EQ(Restart().rank, 1);
}

TEST_F(PlayerDataDiveBinTest, FieldsAbsentFromAnOlderFileKeepTheirValues) {
  // A store of its own, not the singleton, so that fields can be given values before the file is
  // read.
  PlayerDataDive_bin store;
  store.previousName = "kept";
  store.accelerometerSens = 71.0f;
  // Version 6 is still accepted; the next test shows that 5 is not.
  ASSERT_TRUE(store.ReadFrom(FileOfVersion(6)));
  EXPECT_EQ(store.previousName, "kept");
  EXPECT_EQ(store.accelerometerSens, 71.0f);
  EXPECT_EQ(store.coins, 321);
}

TEST_F(PlayerDataDiveBinTest, Version5IsSetAsideAndReplacedByANewSave) {
  WriteBytes(BinPath(), FileOfVersion(5));
  engine::LogCapture log;
  PlayerDataDive_bin& store = Restart();
  EXPECT_EQ(store.coins, 0);
  EXPECT_EQ(store.characters, std::vector<std::string>{"Ad"});
  EXPECT_EQ(FileVersion(), 11);
  const std::vector<std::string> entries = FolderEntries();
  // One entry is the new save and the other is the renamed old file, whose longer name is expected
  // second.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[1].starts_with("saveDive.bin.old-version-")) << entries[1];
  EXPECT_EQ(ReadBytes(folder + "/" + entries[1]), FileOfVersion(5));
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(PlayerDataDiveBinTest, MalformedFilesAreRejectedAndKeptAside) {
  const std::vector<uint8_t> good = FileOfVersion(11);
  // Returns a copy of the good image with some bytes overwritten at an offset. The length stays
  // the same, so the patch must fit inside the image.
  const auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<long>(at));
    return out;
  };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  // The offsets hit one field each: 0 the version, 8 the stock count, 12 the stock type, 20 the
  // character count and 24 the length of the first name. That length is stored seven bits to a
  // byte, low bits first: FF FF 03 gives 127 + 127 * 128 + 3 * 16384 = 65535. Cutting three bytes
  // leaves the last integer, the rank, with one byte.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "version at byte 0: truncated"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3), "rank"},
      {"negative stock count", with(8, {0xFF, 0xFF, 0xFF, 0xFF}),
       "power-up stock at byte 8: negative count -1"},
      {"huge name count", with(20, {0xFF, 0xFF, 0xFF, 0x7F}),
       "characters at byte 20: count 2147483647 exceeds"},
      {"overlong name", with(24, {0xFF, 0xFF, 0x03}), "string of 65535 bytes is longer than 4096"},
      {"unknown power-up", with(12, {9, 0, 0, 0}), "unknown power-up type 9"},
      {"newer version", with(0, {12, 0, 0, 0}), "version 12 is newer than this program's 11"},
      {"trailing bytes", trailing, "1 unexpected bytes after the last field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataDive_bin store;
    // A value no image contains: if it survives the failed read, nothing was taken over halfway,
    // even when the error lies behind the coins.
    store.coins = 77;
    try {
      store.ReadFrom(c.bytes);
      ADD_FAILURE() << "read without an error";
    } catch (const engine::BinaryFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(store.coins, 77);

    // Files from the previous case would spoil the count of two entries below.
    for (const std::string& name : FolderEntries()) std::filesystem::remove(folder + "/" + name);
    WriteBytes(BinPath(), c.bytes);
    engine::LogCapture log;
    // The same bytes now go through a normal start, which has to catch the error, move the file
    // away and begin afresh.
    EXPECT_EQ(Restart().coins, 0);
    const std::vector<std::string> entries = FolderEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[1].starts_with("saveDive.bin.damaged-"));
    EXPECT_EQ(ReadBytes(folder + "/" + entries[1]), c.bytes);
    ASSERT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
    // The warning must give the new path, so that the renamed file can be found.
    EXPECT_NE(log.Messages(engine::LogLevel::Warning)[0].find(folder + "/" + entries[1]), std::string::npos);
  }
}

TEST_F(PlayerDataDiveBinTest, TableKeepsTheTenBestScoresBestFirst) {
  PlayerDataDive_bin store;
  for (int score = 100; score <= 1000; score += 100) store.InsertScore(score, "p" + std::to_string(score));
  ASSERT_EQ(store.highscores.size(), 10u);
  EXPECT_EQ(store.highscores.front().score, 1000);
  EXPECT_EQ(store.highscores.back().score, 100);
  EXPECT_EQ(store.GetScorePlace(1000), 0);
  // Five scores, 600 to 1000, are higher, so 550 takes index 5. A score of 50 gets 10, one past
  // the last row of a full table.
  EXPECT_EQ(store.GetScorePlace(550), 5);
  EXPECT_EQ(store.GetScorePlace(50), 10);

  // A copy, since the insertion below works on the same vector.
  const std::vector<HighscoreEntry_Dive> before = store.highscores;
  store.InsertScore(50, "low");
  ASSERT_EQ(store.highscores.size(), 10u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(store.highscores[i].name, before[i].name);

  // Goes in between 600 and 500 and pushes out the 100, which leaves 200 in last place.
  store.InsertScore(550, "mid");
  ASSERT_EQ(store.highscores.size(), 10u);
  EXPECT_EQ(store.highscores[5].name, "mid");
  EXPECT_EQ(store.highscores.back().score, 200);
}

TEST_F(PlayerDataDiveBinTest, ClaimPaysIntoPremiumAndRefills) {
  PlayerDataDive_bin& store = Restart();
  // Read before the claim, because claiming takes the challenge out of the list and it may no
  // longer exist afterwards.
  const int reward = store.challenges[1]->reward;
  store.ClaimChallenge(store.challenges[1].get());
  EXPECT_EQ(store.premium, reward);
  EXPECT_EQ(store.challenges.size(), 2u);
  // No Save is called here, so the claim must have written the file itself.
  EXPECT_EQ(Restart().premium, reward);
}

TEST_F(PlayerDataDiveBinTest, Version5SetAsideWhileTheDiskIsFullIsSavedByTheNextSave) {
  WriteBytes(BinPath(), FileOfVersion(5));
  // Fails only at the write step, so moving the old file aside still succeeds and just the new
  // save is lost.
  engine::AtomicFileWriter::SetStepHook([](engine::FileWriteStep step) {
    if (step == engine::FileWriteStep::Write) throw engine::FileError("No space left on device");
  });
  engine::LogCapture log;
  PlayerDataDive_bin& store = Restart();
  // The hook is shared by all writers, so it has to be removed before the later save and the other
  // tests.
  engine::AtomicFileWriter::SetStepHook({});
  EXPECT_EQ(
      log.Messages(engine::LogLevel::Error),
      std::vector<std::string>{"Could not save the progress to " + BinPath() + ": No space left on device"});
  EXPECT_EQ(store.characters, std::vector<std::string>{"Ad"});
  EXPECT_EQ(store.challenges.size(), 2u);
  // Only the renamed old file remains: the failed write leaves no partial save behind.
  ASSERT_EQ(FolderEntries().size(), 1u);
  EXPECT_TRUE(FolderEntries()[0].starts_with("saveDive.bin.old-version-"));

  log.Clear();
  store.coins = 9;
  // The path is free since the old file was moved, so a failed first save does not block later
  // ones.
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(FileVersion(), 11);
  EXPECT_EQ(Restart().coins, 9);
}

TEST_F(PlayerDataDiveBinTest, FileThatCannotBeReadIsLeftInPlaceAndNeverOverwritten) {
  // A directory at the save path exists but can't be read as a file, which gives a read error
  // rather than bad contents.
  std::filesystem::create_directory(BinPath());
  engine::LogCapture log;
  PlayerDataDive_bin& store = Restart();
  const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(
      errors[0].starts_with("The save file " + BinPath() + " cannot be read (Cannot read " + BinPath()))
      << errors[0];
  EXPECT_TRUE(errors[0].ends_with("it is left where it is and this session's progress will not be saved."));
  EXPECT_EQ(store.characters, std::vector<std::string>{"Ad"});
  EXPECT_EQ(store.challenges.size(), 2u);

  log.Clear();
  // Progress stays in memory only. The refusal holds even though the store itself is in a usable
  // state.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"Not saving: the unreadable save file " + BinPath() +
                                     " would be overwritten."});
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"saveDive.bin"});
  EXPECT_TRUE(std::filesystem::is_directory(BinPath()));
}

TEST_F(PlayerDataDiveBinTest, WriterKeepsToWhatItsReaderTakes) {
  PlayerDataDive_bin store;
  store.saveFile = BinPath();
  store.NewSave();
  // The two marker types and the stock of 0 are left out of the file; only the two ZOOM items
  // should come back.
  store.consumables[ConsumableType::NONE] = 3;
  store.consumables[ConsumableType::COIN_MAG] = 0;
  store.consumables[ConsumableType::MAX_COUNT] = 1;
  store.consumables[ConsumableType::ZOOM] = 2;
  // Pushed straight into the vector, past InsertScore and its limit of ten. Scores fall from 1200
  // to 100, so the writer has to drop the last two.
  for (int score = 1; score <= 12; ++score)
    store.highscores.push_back({"p" + std::to_string(score), 1300 - score * 100});

  PlayerDataDive_bin read;
  ASSERT_TRUE(read.ReadFrom(store.WriteTo()));
  EXPECT_EQ(read.consumables, (ConsumableStock{{ConsumableType::ZOOM, 2}}));
  ASSERT_EQ(read.highscores.size(), 10u);
  EXPECT_EQ(read.highscores.front().name, "p1");
  EXPECT_EQ(read.highscores.back().name, "p10");

  // What cannot be left out is refused, and the previous file stays.
  const std::string longest(engine::BinaryReader::kMaxStringBytes, 'n');
  // Exactly the limit of 4096 bytes, which must still be accepted; a case below adds one character
  // to go over it.
  store.previousName = longest;
  ASSERT_TRUE(store.Save());
  const std::vector<uint8_t> saved = ReadBytes(BinPath());
  const struct {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*spoil)(PlayerDataDive_bin&);
    const char* message;
  } cases[] = {
      {"long name", [](PlayerDataDive_bin& s) { s.characters.push_back(std::string(4097, 'c')); },
       "characters: a text of 4097 bytes is longer than the 4096 a save can hold"},
      {"long previous name", [](PlayerDataDive_bin& s) { s.previousName += "!"; },
       "previousName: a text of 4097 bytes is longer than the 4096 a save can hold"},
      {"long score name", [](PlayerDataDive_bin& s) { s.highscores[0].name.assign(5000, 'h'); },
       "highscore name: a text of 5000 bytes is longer than the 4096 a save can hold"},
      {"too many themes", [](PlayerDataDive_bin& s) { s.themes.resize(10001, "t"); },
       "themes: 10001 entries are more than the 10000 a save can hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataDive_bin spoilt;
    // Each case begins from the valid saved image, so exactly one thing is wrong with it.
    ASSERT_TRUE(spoilt.ReadFrom(saved));
    spoilt.saveFile = BinPath();
    c.spoil(spoilt);
    EXPECT_THROW(spoilt.WriteTo(), std::length_error);
    engine::LogCapture log;
    // WriteTo throws, while Save turns the same error into a log line and returns false.
    EXPECT_FALSE(spoilt.Save());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Could not save the progress to " + BinPath() + ": " + c.message});
    // The image is refused before the file on disk is touched, so the last good save survives.
    EXPECT_EQ(ReadBytes(BinPath()), saved);
  }
}

TEST_F(PlayerDataDiveBinTest, UnusableStoredChallengesAreSkippedAndTheListToppedUp) {
  std::vector<uint8_t> file = FileOfVersion(11);
  // The stored challenge is the multiplier one with progress 4, target 8 and reward 3.
  const size_t target = file.size() - 8 - 16 - 1 - 4 - 4 - 4;
  const struct {
    float max;
    int reward;
    const char* warning;
  } cases[] = {
      {0.0f, 3, "Ignoring a stored challenge of type 2: its target 0 is not one of its type's targets"},
      {std::numeric_limits<float>::quiet_NaN(), 3,
       "Ignoring a stored challenge of type 2: its target nan is not one of its type's targets"},
      {8.0f, -1000, "Ignoring a stored challenge of type 2: its reward -1000 is not between 1 and 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    engine::BinaryWriter values;
    values.WriteFloat(c.max);
    values.WriteInt32(c.reward);
    // Overwrites target and reward together, eight bytes, so nothing from the previous case stays
    // in the shared image.
    std::copy(values.bytes().begin(), values.bytes().end(), file.begin() + static_cast<long>(target));
    for (const std::string& name : FolderEntries()) std::filesystem::remove(folder + "/" + name);
    WriteBytes(BinPath(), file);
    engine::LogCapture log;
    PlayerDataDive_bin& store = Restart();
    // Exactly one warning: a bad challenge is skipped by itself and does not condemn the file, so
    // the coins load and nothing is renamed.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_EQ(store.coins, 321);
    // The stored challenge was dropped, so both entries are refills, and each must pass the check
    // that the stored one failed.
    EXPECT_EQ(store.challenges.size(), 2u);
    for (const auto& challenge : store.challenges)
      EXPECT_TRUE(challenge_list::UnusableReason(*challenge).empty());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"saveDive.bin"});
  }
}
