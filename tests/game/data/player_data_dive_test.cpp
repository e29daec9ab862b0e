#include "game/data/player_data_dive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/challenges/multiplier_challenge.h"
#include "game/challenges/pickup_challenge.h"
#include "game/challenges/single_run_challenge.h"
#include "game/character/character_controller_dive.h"
#include "game/data/save_folder_fixture.h"
#include "game/framework/encrypted_json_saver.h"
#include "game/run/level_manager_dive.h"
#include "support/run_state.h"

using RuraDARizoravor::Data::EncryptedJsonSaver;
using RuraDARizoravor::Data::Json;
using RuraDARizoravor::Data::SaveFileError;

namespace {

class PlayerDataDiveTest : public SaveFolderTest {
 protected:
  // Create works from whatever is at the save path, so a test that wants its own file content has
  // to write it before this call. The fixture has already destroyed any earlier instance.
  PlayerDataDive& Start() {
    PlayerDataDive::Create();
    return *PlayerDataDive::Instance();
  }
  // The process ends and a new one starts from the file.
  PlayerDataDive& Restart() {
    // References and challenge pointers taken before this call belong to the destroyed instance,
    // so callers must go on with the returned one.
    PlayerDataDive::DestroyInstance();
    return Start();
  }
  // The record as the file holds it.
  DataStoreDive ReadFile() {
    // A second saver on the same file name decrypts the file itself, so a value that was changed
    // only in memory does not show up here.
    EncryptedJsonSaver<DataStoreDive> saver(PlayerDataDive::s_Filename);
    std::optional<DataStoreDive> record;
    // A fatal assertion cannot be used in a function that returns a value. A failed load is
    // therefore recorded as a test failure and the caller goes on with a default record.
    EXPECT_TRUE(saver.Load(record));
    return record ? std::move(*record) : DataStoreDive();
  }
  // Encrypts the text in the container that real saves use, so loading gets as far as the JSON and
  // the test decides what the JSON says. The text is not checked and may be partial or malformed.
  void WriteRecordText(const std::string& text) {
    auto writer = RuraDARizoravor::Data::encrypted_container::OpenWriter(SavePath());
    writer->Write(text);
    writer->Close();
  }
};

}  // namespace

// Covers a start with an empty folder: the values must be right in memory, in the file, and again
// after a second start.
TEST_F(PlayerDataDiveTest, FirstStartMakesTheStartingRecordAndWritesIt) {
  PlayerDataDive& data = Start();
  EXPECT_EQ(data.characters(), std::vector<std::string>{"Ad"});
  EXPECT_EQ(data.themes(), std::vector<std::string>{"The Great Canyon"});
  EXPECT_EQ(data.coins().GetValue(), 0);
  EXPECT_EQ(data.premium().GetValue(), 0);
  EXPECT_EQ(data.usedAccessory(), -1);
  EXPECT_EQ(data.accelerometerSens(), 85.0f);
  EXPECT_EQ(data.masterVolume(), 0.0f);
  EXPECT_EQ(data.musicVolume(), 0.0f);
  EXPECT_EQ(data.masterSFXVolume(), 0.0f);
  EXPECT_EQ(data.challenges().size(), 2u);
  EXPECT_EQ(data.DataVersion(), 1);

  // A single entry means the write left no temporary file beside the save.
  ASSERT_EQ(FolderEntries(), std::vector<std::string>{"Nimbora.sav"});
  const DataStoreDive file = ReadFile();
  EXPECT_EQ(file.characters, std::vector<std::string>{"Ad"});
  EXPECT_EQ(file.themes, std::vector<std::string>{"The Great Canyon"});
  EXPECT_EQ(file.usedAccessory, -1);
  EXPECT_EQ(file.dictionary.challangesData.size(), 2u);
  EXPECT_EQ(file.settingsData.accelerometerSens, 85.0f);
  // The second start finds two stored challenges and must neither lose them nor add more.
  EXPECT_EQ(Restart().challenges().size(), 2u);
}

TEST_F(PlayerDataDiveTest, JsonHasThePersistedMembersInDeclarationOrder) {
  // Comparing the whole text catches any member that is added, dropped, renamed or moved. The
  // spelling challangesData is part of the file format: under another key, stored challenges would
  // count as missing and be replaced by new ones. The character list is empty here because the
  // first character is given by Create, not by the record's defaults.
  const std::string text = ToJson(DataStoreDive()).dump();
  EXPECT_EQ(
      text,
      "{\"coins\":0,\"premium\":0,\"bestDistance\":0,\"bestScore\":0,\"characters\":[],"
      "\"dictionary\":{\"consumablesData\":[],\"challangesData\":[]},\"characterAccessories\":[],"
      "\"themes\":[],\"usedTheme\":0,\"usedCharacter\":0,\"usedAccessory\":-1,\"accessorySelectorIndex\":0,"
      "\"previousName\":\"Ad\",\"defaultTheme\":\"The Great Canyon\",\"licenceAccepted\":false,"
      "\"ftueLevel\":0,\"rank\":0,\"dataVersion\":1,\"settingsData\":{\"musicVolume\":0.0,"
      "\"sfxVolume\":0.0,\"masterVolume\":0.0,\"accelerometerSens\":85.0}}");
}

TEST_F(PlayerDataDiveTest, ChallengesAndStockRoundTripInOrder) {
  PlayerDataDive& data = Start();
  // Removes the two challenges made at the start, so that positions in the list match positions in
  // the table.
  data.challenges().clear();
  // Targets and rewards must be ones the loader accepts, or the entry would be skipped on restart.
  // The last row has progress 6 of 5, which must come back as it is and not be cut to the target.
  // All the fractions are exact in binary, so the floats can be compared for equality.
  const struct {
    ChallengeType type;
    float progress, max;
    int reward;
  } stored[] = {{ChallengeType::PICKUP, 123.0f, 777.0f, 4},
                {ChallengeType::SINGLE_DIVE, 612.25f, 1000.0f, 2},
                {ChallengeType::MULTIPLIER, 6.0f, 5.0f, 2}};
  for (const auto& s : stored) {
    auto challenge = ChallengesBaseDive::GetNewChallengeFromType(s.type);
    challenge->progress = s.progress;
    challenge->max = s.max;
    challenge->reward = s.reward;
    data.challenges().push_back(std::move(challenge));
  }
  data.consumables()[ConsumableType::ZOOM] = 3;
  data.consumables()[ConsumableType::COIN_MAG] = 1;
  data.SetCoins(SecureIntValue(1234));
  // SetCoins and direct changes to the containers stay in memory, so this call is what brings them
  // to the file.
  ASSERT_TRUE(data.Save());

  PlayerDataDive& loaded = Restart();
  ASSERT_EQ(loaded.challenges().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const ChallengesBaseDive& c = *loaded.challenges()[i];
    EXPECT_EQ(c.GetChallengeType(), stored[i].type) << i;
    EXPECT_EQ(c.progress, stored[i].progress) << i;
    EXPECT_EQ(c.max, stored[i].max) << i;
    EXPECT_EQ(c.reward, stored[i].reward) << i;
  }
  EXPECT_EQ(loaded.consumables(),
            (ConsumableStock{{ConsumableType::COIN_MAG, 1}, {ConsumableType::ZOOM, 3}}));
  EXPECT_EQ(loaded.coins().GetValue(), 1234);
}

TEST_F(PlayerDataDiveTest, MissingMemberLoadsAtItsDefault) {
  // The defaults apply inside a nested object too: settingsData is present but lacks
  // accelerometerSens, which must still load as 85. The unknown futureMember is passed over
  // without an error.
  WriteRecordText(R"({"coins":40,"settingsData":{"musicVolume":-20.5},"futureMember":[1,2]})");
  PlayerDataDive& data = Start();
  EXPECT_EQ(data.coins().GetValue(), 40);
  EXPECT_EQ(data.musicVolume(), -20.5f);
  EXPECT_EQ(data.accelerometerSens(), 85.0f);
  EXPECT_EQ(data.usedAccessory(), -1);
  EXPECT_EQ(data.data().defaultTheme, "The Great Canyon");
  // The file held no challenges: Create refills to two.
  EXPECT_EQ(data.challenges().size(), 2u);
}

TEST_F(PlayerDataDiveTest, WrongMemberKindsAreErrorsNamingTheMember) {
  // Each message is a fragment looked for in the error text. It carries the path of the bad member
  // with list positions from zero, so characters[1] is the second name. 4294967296 is 2 to the
  // power 32 and fits no 32-bit number, while 1e300 is a valid double beyond the float range. A
  // null is an error, unlike an absent member. The last text lacks its closing brace.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"([])", "the record: expected an object"},
      {R"({"coins":"5"})", "coins: expected a whole number"},
      {R"({"coins":5.5})", "coins: expected a whole number"},
      {R"({"coins":4294967296})", "coins: expected a whole number in the 32-bit range"},
      {R"({"characters":"Ad"})", "characters: expected a list of texts"},
      {R"({"characters":["Ad",3]})", "characters[1]: expected a text"},
      {R"({"licenceAccepted":1})", "licenceAccepted: expected true or false"},
      {R"({"settingsData":{"accelerometerSens":null}})", "settingsData.accelerometerSens: expected a number"},
      {R"({"settingsData":{"sfxVolume":1e300}})",
       "settingsData.sfxVolume: expected a number in the float range"},
      {R"({"dictionary":{"challangesData":[{"type":0},{"max":"x"}]}})", "dictionary.challangesData[1].max"},
      {R"({"dictionary":[]})", "dictionary: expected an object"},
      {R"({"coins":1)", "not valid JSON"},
  };
  for (const auto& c : cases) {
    try {
      // The result is dropped because only the exception matters. An exception of another type is
      // not caught here and fails the test.
      RuraDARizoravor::Data::RecordFromText<DataStoreDive>(c.json);
      ADD_FAILURE() << c.json << ": read without an error";
    } catch (const SaveFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << ": " << e.what();
    }
  }
}

TEST_F(PlayerDataDiveTest, UnusableStoredEntriesAreSkippedWithAWarning) {
  DataStoreDive record;
  // The two entries of type 3 are added up, 2 + 1 = 3, while type 9 is unknown and type 1 has a
  // count of 0. Of the challenges, type 7 is unknown and the second one is usable: type 1,
  // progress 5, target 200, reward 1.
  record.dictionary.consumablesData = {{3, 2}, {9, 1}, {1, 0}, {3, 1}};
  record.dictionary.challangesData = {{7, 0, 1, 1}, {1, 5, 200, 1}};
  engine::LogCapture log;
  PlayerDataDive::RebuildLiveMembers(record);
  EXPECT_EQ(record.consumables, (ConsumableStock{{ConsumableType::INVINCIBILITY, 3}}));
  // One challenge is left, not two: rebuilding does not top up the list, which happens later in
  // Create.
  ASSERT_EQ(record.challenges.size(), 1u);
  EXPECT_EQ(record.challenges[0]->GetChallengeType(), ChallengeType::PICKUP);
  // The stock is rebuilt before the challenges, and this exact comparison depends on that order.
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"Ignoring a stored power-up stock of type 9 with count 1",
                                      "Ignoring a stored power-up stock of type 1 with count 0",
                                      "Ignoring a stored challenge of unknown type 7"}));
}

TEST_F(PlayerDataDiveTest, StockKeepsNoZeroCountsAndSavesOnlyWhenItChanges) {
  PlayerDataDive& data = Start();
  data.Add(ConsumableType::EXTRALIFE);
  data.Add(ConsumableType::EXTRALIFE);
  // Two additions of one type make one entry with a count of 2. Nothing here calls Save, so
  // finding the entry in the file shows that Add saves by itself.
  EXPECT_EQ(ReadFile().dictionary.consumablesData.size(), 1u);
  data.Consume(ConsumableType::EXTRALIFE);
  EXPECT_EQ(data.consumables().at(ConsumableType::EXTRALIFE), 1);
  data.Consume(ConsumableType::EXTRALIFE);
  // Using the last one removes the entry instead of leaving it with a count of 0, both in memory
  // and in the file.
  EXPECT_TRUE(data.consumables().empty());
  EXPECT_TRUE(ReadFile().dictionary.consumablesData.empty());

  const std::vector<uint8_t> before = ReadBytes(SavePath());
  // There is no ZOOM in stock, so this must neither create an entry with a negative count nor
  // change the file.
  data.Consume(ConsumableType::ZOOM);
  EXPECT_TRUE(data.consumables().empty());
  EXPECT_EQ(ReadBytes(SavePath()), before);

  data.Add(ConsumableType::ZOOM);
  // Add has written one ZOOM to the file. This call takes it out of memory only, so the file still
  // lists it until something else saves.
  data.ConsumeWithoutSaving(ConsumableType::ZOOM);
  EXPECT_TRUE(data.consumables().empty());
  EXPECT_EQ(ReadFile().dictionary.consumablesData.size(), 1u);
}

TEST_F(PlayerDataDiveTest, BestsOnlyRiseAndNeverSave) {
  PlayerDataDive& data = Start();
  data.SetBestScore(500);
  data.SetBestScore(500);
  // A lower score is ignored, so 500 stands after 499, just as a distance of 120 stands after 80.
  data.SetBestScore(499);
  data.SetBestDistance(120);
  data.SetBestDistance(80);
  EXPECT_EQ(data.bestScore(), 500);
  EXPECT_EQ(data.bestDistance(), 120);
  // The file still has the 0 written by the first start, since neither setter saves.
  EXPECT_EQ(ReadFile().bestScore, 0);
}

TEST_F(PlayerDataDiveTest, ClaimingPaysTheRewardAndKeepsTwoOpen) {
  PlayerDataDive& data = Start();
  data.SetPremium(SecureIntValue(10));
  ChallengesBaseDive* claimed = data.challenges()[0].get();
  claimed->progress = claimed->max;
  // Copied now because the list owns the challenge and claiming removes it, after which the
  // pointer must not be used.
  const int reward = claimed->reward;
  ChallengesBaseDive* other = data.challenges()[1].get();
  data.ClaimChallenge(claimed);
  EXPECT_EQ(data.premium().GetValue(), 10 + reward);
  ASSERT_EQ(data.challenges().size(), 2u);
  // The remaining challenge moves up to the front and its replacement goes behind it. The pointer
  // stays good because the list holds owning pointers, so only those move and not the challenges.
  EXPECT_EQ(data.challenges()[0].get(), other);
  EXPECT_EQ(ReadFile().premium, 10 + reward);

  // A challenge that is not open pays nothing.
  SingleRunChallenge stranger;
  // Paying for this one would raise the premium by another 4. It lives on the stack and must not
  // be taken over by the list.
  stranger.reward = 4;
  data.ClaimChallenge(&stranger);
  EXPECT_EQ(data.premium().GetValue(), 10 + reward);
  EXPECT_EQ(data.challenges().size(), 2u);
}

TEST_F(PlayerDataDiveTest, ThirdChallengeStaysUntilClaimed) {
  PlayerDataDive& data = Start();
  data.AddChallenge();
  // The check fills the list up to two but does not trim it, so the extra challenge stays.
  data.CheckChallengesCount();
  ASSERT_EQ(data.challenges().size(), 3u);
  // Two challenges remain after this claim, so no replacement is added.
  data.ClaimChallenge(data.challenges()[2].get());
  EXPECT_EQ(data.challenges().size(), 2u);
}

TEST_F(PlayerDataDiveTest, NewSaveResetsProgressButKeepsTheSettings) {
  PlayerDataDive& data = Start();
  data.SetMusicVolume(-30.0f);
  data.SetAccelerometerSens(72.0f);
  data.SetCoins(SecureIntValue(900));
  data.AddCharacter("Rin");
  data.AddAccessory("Rin:Hat");
  data.SetRank(4);
  data.SetAccessorySelectorIndex(3);
  data.Add(ConsumableType::ZOOM);
  data.AddChallenge();
  // NewSave resets the existing instance in place, which is why the reference taken above can
  // still be used below.
  PlayerDataDive::NewSave();

  EXPECT_EQ(data.coins().GetValue(), 0);
  EXPECT_EQ(data.characters(), std::vector<std::string>{"Ad"});
  EXPECT_TRUE(data.characterAccessories().empty());
  EXPECT_TRUE(data.consumables().empty());
  EXPECT_EQ(data.rank(), 0);
  EXPECT_EQ(data.challenges().size(), 2u);
  EXPECT_EQ(data.musicVolume(), -30.0f);
  EXPECT_EQ(data.accelerometerSens(), 72.0f);
  // The accessory selector position is kept along with the settings, although it is stored outside
  // settingsData.
  EXPECT_EQ(data.accessorySelectorIndex(), 3);
  // No Save is called after NewSave, so these values show that it writes the file itself.
  const DataStoreDive file = ReadFile();
  EXPECT_EQ(file.coins, 0);
  EXPECT_EQ(file.settingsData.musicVolume, -30.0f);
}

// The two challenges of a first start are the generator's first draws. Two alike ones are allowed
// (about one seed in twelve draws them, 17 is the first), but the smallest seeds, the ones people
// type, once drew alike pairs far more often (1, 3 and 5 all did).
TEST_F(PlayerDataDiveTest, AFirstStartFromASmallSeedDrawsTwoDifferentChallenges) {
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    PlayerDataDive::DestroyInstance();
    std::filesystem::remove(SavePath());
    engine::Random::InitState(seed);
    const auto& challenges = Start().challenges();
    ASSERT_EQ(challenges.size(), 2u);
    const bool alike = challenges[0]->GetChallengeType() == challenges[1]->GetChallengeType() &&
                       challenges[0]->max == challenges[1]->max;
    EXPECT_FALSE(alike) << "seed " << seed << ": both challenges read \"" << challenges[0]->GetChallengeDesc()
                        << "\"";
  }
}

TEST_F(PlayerDataDiveTest, ChallengesFollowTheRun) {
  engine::Engine engine;
  engine::SceneObject* run = engine::SceneObject::Create("run");
  auto* manager = run->AddComponent<LevelManagerDive>();
  auto* controller = run->AddComponent<CharacterControllerDive>();
  manager->characterController = controller;

  PlayerDataDive& data = Start();
  data.challenges().clear();
  data.challenges().push_back(std::make_unique<SingleRunChallenge>());
  data.challenges().push_back(std::make_unique<PickupChallenge>());
  for (auto& c : data.challenges()) c->max = 100.0f;
  data.StartChallenges(*manager);
  test::RunState(*manager).m_TotalWorldDistance = 60.0f;
  controller->SetCoins(30);
  data.UpdateChallenges(*manager);
  EXPECT_FALSE(data.AnyChallengeComplete());
  test::RunState(*manager).m_TotalWorldDistance = 100.0f;
  data.UpdateChallenges(*manager);
  EXPECT_TRUE(data.AnyChallengeComplete());
  EXPECT_EQ(data.challenges()[1]->progress, 30.0f);
}

TEST_F(PlayerDataDiveTest, SettingsAtTheEndsOfTheFloatRangeLoadBack) {
  using Limits = std::numeric_limits<float>;
  PlayerDataDive& data = Start();
  data.SetMusicVolume(Limits::lowest());
  data.SetMasterSFXVolume(Limits::max());
  data.SetMasterVolume(-Limits::infinity());
  data.SetAccelerometerSens(Limits::quiet_NaN());
  ASSERT_TRUE(data.Save());

  // Capturing starts after the save, so an empty log speaks for the restart alone. The single
  // folder entry then shows that the file was not set aside as damaged.
  engine::LogCapture log;
  PlayerDataDive& loaded = Restart();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Nimbora.sav"});
  EXPECT_EQ(loaded.musicVolume(), Limits::lowest());
  EXPECT_EQ(loaded.masterSFXVolume(), Limits::max());
  EXPECT_EQ(loaded.masterVolume(), Limits::lowest());
  EXPECT_EQ(loaded.accelerometerSens(), 0.0f);
}

TEST_F(PlayerDataDiveTest, UnusableStoredChallengesAreSkippedAndTheListToppedUp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The fields of a stored challenge are type, progress, target and reward. Targets belong to a
  // type: 200 is accepted for type 1 further down but refused for type 0. NaN needs its own rows
  // because a comparison with it is false, so a plain range check can let it through.
  const struct {
    ChallangesData stored;
    const char* warning;  // null: the challenge is kept
  } cases[] = {
      {{0, 0, 500, 1}, nullptr},
      {{1, 776, 777, 4}, nullptr},
      {{2, 12, 10, 1}, nullptr},  // progress beyond the target is complete, not broken
      {{0, 0, 0, 1}, "Ignoring a stored challenge of type 0: its target 0 is not one of its type's targets"},
      {{1, 0, nan, 1},
       "Ignoring a stored challenge of type 1: its target nan is not one of its type's targets"},
      {{2, 0, -5, 2},
       "Ignoring a stored challenge of type 2: its target -5 is not one of its type's targets"},
      {{1, 0, 1e30f, 4},
       "Ignoring a stored challenge of type 1: its target 1e+30 is not one of its type's targets"},
      {{0, 0, 200, 1},
       "Ignoring a stored challenge of type 0: its target 200 is not one of its type's targets"},
      {{2, 0, 5, 0}, "Ignoring a stored challenge of type 2: its reward 0 is not between 1 and 4"},
      {{2, 0, 5, -1000}, "Ignoring a stored challenge of type 2: its reward -1000 is not between 1 and 4"},
      {{2, 0, 5, INT32_MAX},
       "Ignoring a stored challenge of type 2: its reward 2147483647 is not between 1 and 4"},
      {{1, nan, 200, 1},
       "Ignoring a stored challenge of type 1: its progress nan is not a number of 0 or more"},
      {{1, -1, 200, 1},
       "Ignoring a stored challenge of type 1: its progress -1 is not a number of 0 or more"},
      {{0, std::numeric_limits<float>::infinity(), 500, 1},
       "Ignoring a stored challenge of type 0: its progress inf is not a number of 0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning ? c.warning : "kept");
    DataStoreDive record;
    // One entry for each record, so a refused one must leave an empty list and exactly one
    // warning.
    record.dictionary.challangesData = {c.stored};
    engine::LogCapture log;
    PlayerDataDive::RebuildLiveMembers(record);
    if (c.warning) {
      EXPECT_TRUE(record.challenges.empty());
      EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    } else {
      ASSERT_EQ(record.challenges.size(), 1u);
      EXPECT_EQ(static_cast<int>(record.challenges[0]->GetChallengeType()), c.stored.type);
      EXPECT_EQ(record.challenges[0]->max, c.stored.max);
      EXPECT_TRUE(log.lines().empty());
    }
  }

  // From a file: the usable one stays first, the list is topped up to two, and claiming pays
  // only what a challenge can pay.
  WriteRecordText(
      R"({"premium":10,"dictionary":{"challangesData":[{"type":2,"progress":0.0,"max":0.0,"reward":1},)"
      R"({"type":1,"progress":300.0,"max":300.0,"reward":2},{"type":0,"progress":600.0,"max":500.0,"reward":-9}]}})");
  PlayerDataDive& data = Start();
  // The first stored entry fails on its target of 0 and the third on its reward of -9. The pickup
  // challenge with 300 of 300 is kept, and one new challenge brings the list to two.
  ASSERT_EQ(data.challenges().size(), 2u);
  EXPECT_EQ(data.challenges()[0]->GetChallengeType(), ChallengeType::PICKUP);
  EXPECT_EQ(data.challenges()[0]->progress, 300.0f);
  EXPECT_FALSE(data.challenges()[1]->isComplete());
  data.ClaimChallenge(data.challenges()[0].get());
  // The stored premium of 10 plus the kept challenge's reward of 2 gives 12.
  EXPECT_EQ(data.premium().GetValue(), 12);
  EXPECT_FALSE(data.AnyChallengeComplete());
}

TEST_F(PlayerDataDiveTest, AddRefusesNoneAndAFullCountWithoutSaving) {
  PlayerDataDive& data = Start();
  // Set directly because reaching this count through Add would take over two billion calls. One
  // more would overflow the 32-bit count.
  data.consumables()[ConsumableType::ZOOM] = INT32_MAX;
  ASSERT_TRUE(data.Save());
  // Taken after the full count was saved, so the comparison below shows that the two refused
  // additions left the file alone.
  const std::vector<uint8_t> before = ReadBytes(SavePath());

  engine::LogCapture log;
  data.Add(ConsumableType::NONE);
  data.Add(ConsumableType::ZOOM);
  EXPECT_EQ(data.consumables(), (ConsumableStock{{ConsumableType::ZOOM, INT32_MAX}}));
  EXPECT_EQ(ReadBytes(SavePath()), before);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"Not adding power-up type 0 to the stock: it is not a power-up",
                                      "Not adding power-up type 5 to the stock: it holds the most it can"}));
  EXPECT_EQ(Restart().consumables().at(ConsumableType::ZOOM), INT32_MAX);

  // A type that is not a power-up, or a count of 0, put into the stock by hand is not written.
  PlayerDataDive& again = *PlayerDataDive::Instance();
  // Writing to the container directly goes past the checks in Add, so here the filtering has to
  // happen when the record is saved.
  again.consumables()[ConsumableType::NONE] = 3;
  again.consumables()[ConsumableType::COIN_MAG] = 0;
  ASSERT_TRUE(again.Save());
  const std::vector<ConsumablesData> stored = ReadFile().dictionary.consumablesData;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].consumableType, static_cast<int>(ConsumableType::ZOOM));
}
