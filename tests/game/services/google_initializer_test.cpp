/*
 * Runs GoogleInitializer against leaderboards written by hand as JSON and checks how board values
 * and local bests are brought together. After a sign-in the higher value of a pair wins on both
 * sides: a higher board value replaces the local best in memory, and a higher local best is posted
 * to the board. The tests set up the boards, the sign-in outcome or the automatic sign-in flag
 * first, then save local bests and add the initializer, and leave the work itself to Settle.
 */
#include "game/services/google_initializer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/services/services_fixture.h"

using namespace engine;

namespace {

class GoogleInitializerTest : public ServicesTest {
 protected:
  void TearDown() override {
    // The flag is static and one test turns it off; left that way, it would keep later tests from
    // signing in.
    GoogleInitializer::sAutoAuthenticate = true;
    ServicesTest::TearDown();
  }
  // Local bests of 500 and 900, saved; the initializer starts at the next frame.
  void StartWithLocalBests() {
    PlayerDataDive& data = PlayerData();
    data.SetBestScoreValue(500);
    data.SetBestDistanceValue(900);
    // Saving puts 500 and 900 in the file, which lets the first test tell a value changed in
    // memory from one that was stored.
    ASSERT_TRUE(data.Save());
    SceneObject::Create("Services")->AddComponent<GoogleInitializer>();
  }
};

}  // namespace

TEST_F(GoogleInitializerTest, SignInTakesOverHigherBoardValuesAndReportsTheLocalOnes) {
  WriteBoards(R"({"format": 1, "boards": {
      "test.best_score": [{"player": "local-player", "name": "Player", "score": 800}],
      "test.best_distance": [{"player": "local-player", "name": "Player", "score": 300}]}})");
  StartWithLocalBests();
  LogCapture log;
  Settle();
  ASSERT_TRUE(games().IsAuthenticated());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Login successful!"));
  EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());

  PlayerDataDive& data = *PlayerDataDive::Instance();
  EXPECT_EQ(data.bestScore(), 800) << "a higher board value replaces the local best";
  EXPECT_EQ(data.bestDistance(), 900) << "a lower board value leaves the local best";
  EXPECT_EQ(BoardValue(kBestBoard), 800);
  EXPECT_EQ(BoardValue(kDistanceBoard), 900) << "the local best is reported";

  // Dropping the instance makes the next PlayerData() read the file again.
  PlayerDataDive::DestroyInstance();
  EXPECT_EQ(PlayerData().bestScore(), 500) << "taken-over values wait for the next save";
}

TEST_F(GoogleInitializerTest, ABoardWithoutThePlayersEntryLeavesTheLocalBests) {
  WriteBoards(R"({"format": 1, "boards": {
      "test.best_score": [{"player": "someone-else", "name": "Other", "score": 99999}]}})");
  StartWithLocalBests();
  Settle();
  EXPECT_EQ(PlayerDataDive::Instance()->bestScore(), 500);
  EXPECT_EQ(PlayerDataDive::Instance()->bestDistance(), 900);
  // The 99999 belongs to someone else, so it must neither raise the local best nor keep 500 from
  // being posted.
  EXPECT_EQ(BoardValue(kBestBoard), 500);
}

TEST_F(GoogleInitializerTest, ABoardValueBeyondTheLocalRangeIsTakenAsTheLargestLocalValue) {
  // 5000000000 does not fit a 32-bit int, whose largest value is 2147483647; the value must stop
  // at that limit and not wrap round.
  WriteBoards(R"({"format": 1, "boards": {
      "test.best_score": [{"player": "local-player", "name": "Player", "score": 5000000000}]}})");
  StartWithLocalBests();
  Settle();
  EXPECT_EQ(PlayerDataDive::Instance()->bestScore(), std::numeric_limits<int>::max());
}

TEST_F(GoogleInitializerTest, AFailedSignInWarnsOnceAndChangesNothing) {
  games().SetSignInSucceeds(false);
  StartWithLocalBests();
  LogCapture log;
  Settle();
  EXPECT_FALSE(games().IsAuthenticated());
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            std::vector<std::string>{"Failed to sign in with Google Play Games."});
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Login successful!"));
  // -1 means the board has no entry for the player: the local 500 was not posted.
  EXPECT_EQ(BoardValue(kBestBoard), -1);
  EXPECT_EQ(PlayerDataDive::Instance()->bestScore(), 500);
}

TEST_F(GoogleInitializerTest, WithoutAutomaticSignInTheServiceIsLeftAlone) {
  GoogleInitializer::sAutoAuthenticate = false;
  StartWithLocalBests();
  LogCapture log;
  Settle();
  EXPECT_FALSE(games().isActive());
  EXPECT_FALSE(games().IsAuthenticated());
  EXPECT_TRUE(log.lines().empty());
}
