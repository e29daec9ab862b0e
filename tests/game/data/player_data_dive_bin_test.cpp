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
  out.WriteInt32(1);
  out.WriteInt32(static_cast<int>(ChallengeType::MULTIPLIER));
  out.WriteFloat(4.0f);
  out.WriteFloat(8.0f);
  out.WriteInt32(3);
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
  PlayerDataDive_bin& Restart() {
    PlayerDataDive_bin::DestroyInstance();
    PlayerDataDive_bin::Create();
    return *PlayerDataDive_bin::Instance();
  }
  int FileVersion() const {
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
  store.InsertScore(300, "A");
  store.InsertScore(700, "B");
  store.previousName = "Rin";
  store.licenceAccepted = true;
  store.masterVolume = -5.0f;
  store.ftueLevel = 2;
  store.rank = 3;
  ASSERT_TRUE(store.Save());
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
  ASSERT_EQ(store.challenges.size(), 2u);  // the stored one, then one refill
  EXPECT_EQ(store.challenges[0]->GetChallengeType(), ChallengeType::MULTIPLIER);
  EXPECT_EQ(store.challenges[0]->progress, 4.0f);
  EXPECT_EQ(store.previousName, "Rin");
  EXPECT_TRUE(store.licenceAccepted);
  EXPECT_EQ(store.accelerometerSens, 90.0f);
  EXPECT_EQ(store.ftueLevel, 0);
  EXPECT_EQ(store.rank, 0);

  store.rank = 1;
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(FileVersion(), 11);
  EXPECT_EQ(Restart().rank, 1);
}

TEST_F(PlayerDataDiveBinTest, FieldsAbsentFromAnOlderFileKeepTheirValues) {
  PlayerDataDive_bin store;
  store.previousName = "kept";
  store.accelerometerSens = 71.0f;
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
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[1].starts_with("saveDive.bin.old-version-")) << entries[1];
  EXPECT_EQ(ReadBytes(folder + "/" + entries[1]), FileOfVersion(5));
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(PlayerDataDiveBinTest, MalformedFilesAreRejectedAndKeptAside) {
  const std::vector<uint8_t> good = FileOfVersion(11);
  const auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<long>(at));
    return out;
  };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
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
    store.coins = 77;
    try {
      store.ReadFrom(c.bytes);
      ADD_FAILURE() << "read without an error";
    } catch (const engine::BinaryFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(store.coins, 77);

    for (const std::string& name : FolderEntries()) std::filesystem::remove(folder + "/" + name);
    WriteBytes(BinPath(), c.bytes);
    engine::LogCapture log;
    EXPECT_EQ(Restart().coins, 0);
    const std::vector<std::string> entries = FolderEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[1].starts_with("saveDive.bin.damaged-"));
    EXPECT_EQ(ReadBytes(folder + "/" + entries[1]), c.bytes);
    ASSERT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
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
  EXPECT_EQ(store.GetScorePlace(550), 5);
  EXPECT_EQ(store.GetScorePlace(50), 10);

  const std::vector<HighscoreEntry_Dive> before = store.highscores;
  store.InsertScore(50, "low");
  ASSERT_EQ(store.highscores.size(), 10u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(store.highscores[i].name, before[i].name);

  store.InsertScore(550, "mid");
  ASSERT_EQ(store.highscores.size(), 10u);
  EXPECT_EQ(store.highscores[5].name, "mid");
  EXPECT_EQ(store.highscores.back().score, 200);
}

TEST_F(PlayerDataDiveBinTest, ClaimPaysIntoPremiumAndRefills) {
  PlayerDataDive_bin& store = Restart();
  const int reward = store.challenges[1]->reward;
  store.ClaimChallenge(store.challenges[1].get());
  EXPECT_EQ(store.premium, reward);
  EXPECT_EQ(store.challenges.size(), 2u);
  EXPECT_EQ(Restart().premium, reward);
}
