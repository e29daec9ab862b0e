#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/files/binary_reader.h"
#include "engine/files/binary_writer.h"
#include "game/challenges/challenge_list.h"
#include "game/challenges/multiplier_challenge.h"
#include "game/challenges/pickup_challenge.h"
#include "game/challenges/single_run_challenge.h"
#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"
#include "support/run_state.h"

namespace {

class ChallengeRunTest : public ::testing::Test {
 protected:
  void SetDistance(float metres) { test::RunState(*manager).m_TotalWorldDistance = metres; }
  void SetMultiplier(int multiplier) { test::RunState(*manager).m_Multiplier = multiplier; }
  void SetCoins(int coins) { controller->SetCoins(coins); }

  engine::Engine engine;
  engine::SceneObject* run = engine::SceneObject::Create("run");
  LevelManagerDive* manager = run->AddComponent<LevelManagerDive>();
  CharacterControllerDive* controller = run->AddComponent<CharacterControllerDive>();

  // Challenges are handed only the manager while the coins are set on the controller, so the two
  // have to be linked before an Update.
  void SetUp() override { manager->characterController = controller; }
};

}  // namespace

TEST(ChallengeTypesTest, EachTypePicksOneOfItsTargetsAndABiggerTargetPaysMore) {
  struct Case {
    ChallengeType type;
    std::array<float, 4> targets;
    bool progressBar;
  };
  // Targets are listed from smallest to largest, and the position gives the reward: index 0 pays 1
  // and index 3 pays 4, so 777 halos pay 4.
  const Case cases[] = {{ChallengeType::SINGLE_DIVE, {500, 1000, 1500, 2000}, false},
                        {ChallengeType::PICKUP, {200, 300, 500, 777}, true},
                        {ChallengeType::MULTIPLIER, {3, 5, 8, 10}, false}};
  // A fixed seed repeats the same draws on each run, so whether 200 draws turn up all four targets
  // does not depend on luck.
  engine::Random::InitState(5);
  for (const Case& c : cases) {
    std::map<float, int> rewardOf;
    for (int i = 0; i < 200; ++i) {
      auto challenge = ChallengesBaseDive::GetNewChallengeFromType(c.type);
      ASSERT_NE(challenge, nullptr);
      EXPECT_EQ(challenge->GetChallengeType(), c.type);
      // A challenge made from its type has no target yet; Created picks one. The stale progress of
      // 9 set next shows that Created also clears progress.
      EXPECT_EQ(challenge->max, 0.0f);
      challenge->progress = 9.0f;
      challenge->Created();
      EXPECT_EQ(challenge->progress, 0.0f);
      EXPECT_EQ(challenge->HaveProgressBar(), c.progressBar);
      rewardOf[challenge->max] = challenge->reward;
    }
    ASSERT_EQ(rewardOf.size(), 4u) << static_cast<int>(c.type);
    // A target that was never drawn would be added here by the map's operator[] with reward 0,
    // which cannot equal i + 1.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rewardOf[c.targets[i]], i + 1) << c.targets[i];
  }
  // Values just outside the range on either side, MAX and -1, give a null pointer, so callers have
  // to check the result.
  EXPECT_EQ(ChallengesBaseDive::GetNewChallengeFromType(ChallengeType::MAX), nullptr);
  EXPECT_EQ(ChallengesBaseDive::GetNewChallengeFromType(static_cast<ChallengeType>(-1)), nullptr);
}

// Halos keep a fraction, so 2.5 stays 2.5, while a multiplier is cut down to a whole number and
// 8.9 reads as x8.
TEST(ChallengeTypesTest, Descriptions) {
  const struct {
    ChallengeType type;
    float max;
    const char* text;
  } cases[] = {{ChallengeType::SINGLE_DIVE, 1500, "Dive 1500m in a single dive"},
               {ChallengeType::PICKUP, 777, "Pickup 777 halos"},
               {ChallengeType::PICKUP, 2.5f, "Pickup 2.5 halos"},
               {ChallengeType::MULTIPLIER, 8, "Reach a x8 multiplier"},
               {ChallengeType::MULTIPLIER, 8.9f, "Reach a x8 multiplier"},
               // A target read from a file may be anything; it must still print safely.
               {ChallengeType::SINGLE_DIVE, 1e30f, "Dive 1e+30m in a single dive"}};
  for (const auto& c : cases) {
    auto challenge = ChallengesBaseDive::GetNewChallengeFromType(c.type);
    challenge->max = c.max;
    EXPECT_EQ(challenge->GetChallengeDesc(), c.text);
  }
}

// Progress is the run's distance itself, not a sum over updates: after 500 an update at 650 gives
// 650, not 1150. The target is inclusive, so 499.9 falls short and 500 completes.
TEST_F(ChallengeRunTest, SingleDiveCountsTheCurrentRunOnly) {
  SingleRunChallenge challenge;
  challenge.max = 500.0f;
  challenge.Start(*manager);
  SetDistance(499.9f);
  challenge.Update(*manager);
  EXPECT_FALSE(challenge.isComplete());
  SetDistance(500.0f);
  challenge.Update(*manager);
  EXPECT_TRUE(challenge.isComplete());
  // A second chance continues without Start; a fresh run starts again from 0.
  SetDistance(650.0f);
  challenge.Update(*manager);
  EXPECT_EQ(challenge.progress, 650.0f);
  challenge.Start(*manager);
  EXPECT_EQ(challenge.progress, 0.0f);
  EXPECT_FALSE(challenge.isComplete());
}

// The coins are a running total for the run, so 40, 90 and 150 add up to 150 and not 280. The next
// run adds to that: 150 + 49 = 199 is short of 200, and 150 + 50 completes it.
TEST_F(ChallengeRunTest, PickupAccumulatesCoinsOverRuns) {
  PickupChallenge challenge;
  challenge.max = 200.0f;
  challenge.Start(*manager);
  for (int coins : {40, 90, 150}) {
    SetCoins(coins);
    challenge.Update(*manager);
  }
  EXPECT_EQ(challenge.progress, 150.0f);
  // The next fresh run: its coins start from 0 again.
  SetCoins(0);
  challenge.Start(*manager);
  challenge.Update(*manager);
  SetCoins(49);
  challenge.Update(*manager);
  EXPECT_FALSE(challenge.isComplete());
  SetCoins(50);
  challenge.Update(*manager);
  EXPECT_TRUE(challenge.isComplete());
  // Start keeps the progress of this kind, unlike the single dive and the multiplier, so a
  // completed pickup challenge stays complete in a new run.
  challenge.Start(*manager);
  EXPECT_TRUE(challenge.isComplete());
}

// The drop from 6 to 3 must not lower the progress; 6 stays and passes the target of 5.
TEST_F(ChallengeRunTest, MultiplierKeepsTheRunsHighest) {
  MultiplierChallenge challenge;
  challenge.max = 5.0f;
  challenge.Start(*manager);
  for (int m : {2, 6, 3}) {
    SetMultiplier(m);
    challenge.Update(*manager);
  }
  EXPECT_EQ(challenge.progress, 6.0f);
  EXPECT_TRUE(challenge.isComplete());
  challenge.Start(*manager);
  EXPECT_EQ(challenge.progress, 0.0f);
}

TEST(ChallengeRecordTest, WritesAndReadsTypeProgressTargetAndReward) {
  engine::BinaryWriter out;
  PickupChallenge pickup;
  pickup.progress = 12.5f;
  pickup.max = 300.0f;
  pickup.reward = 2;
  ChallengesBaseDive::WriteWithType(out, pickup);
  // The record takes 16 bytes, four each for type, progress, target and reward in that order, low
  // byte first. Saved data depends on this layout, so a change to it breaks reading.
  EXPECT_EQ(out.bytes(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0x48, 0x41, 0, 0, 0x96, 0x43, 2, 0, 0, 0}));

  engine::BinaryReader in(out.bytes());
  const auto read = ChallengesBaseDive::ReadWithType(in);
  EXPECT_EQ(read->GetChallengeType(), ChallengeType::PICKUP);
  EXPECT_EQ(read->progress, 12.5f);
  EXPECT_EQ(read->max, 300.0f);
  EXPECT_EQ(read->reward, 2);

  const std::vector<uint8_t> unknown = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  engine::BinaryReader bad(unknown);
  // EXPECT_THROW looks only at the exception's type, so the inner catch checks the message and
  // throws again for the outer check. Byte 4 is the position just after the type has been read.
  EXPECT_THROW(
      {
        try {
          ChallengesBaseDive::ReadWithType(bad);
        } catch (const engine::BinaryFormatError& e) {
          EXPECT_STREQ(e.what(), "challenge type at byte 4: unknown challenge type 3");
          throw;
        }
      },
      engine::BinaryFormatError);
  // Ten bytes end inside the target, which takes bytes 8 to 11, so the type and progress can be
  // read before the data runs out.
  engine::BinaryReader truncated(std::span(out.bytes()).first(10));
  EXPECT_THROW(ChallengesBaseDive::ReadWithType(truncated), engine::BinaryFormatError);
}
