// The game-over state after a real run: the results, crediting once and saving, the best
// values and the leaderboards, the challenges popup, running again and going back.

#include "game/states/game_over_state_dive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/challenges/challenges_base_dive.h"
#include "game/character/character.h"
#include "game/frame/pool_manager.h"
#include "game/states/states_fixture.h"
#include "support/run_state.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class GameOverStateDiveTest : public StatesFixture {
 protected:
  // A run that reaches the game-over screen with these results, having declined the second chance.
  void FinishRunWith(int coins, int premium, int score, float distance) {
    EnterRun();
    UntilMoving();
    controller->SetCoins(coins);
    controller->SetPremium(premium);
    controller->SetCurrentLife(0);
    Frames(1);
    test::RunState(*manager).m_Score = score;
    test::RunState(*manager).m_TotalWorldDistance = distance;
    engine.StepFrames(40, kFrame);
    dive->GameOver();
    ASSERT_EQ(Top(), over);
  }
  void SetChallenge(float progress, float max) {
    player->challenges().clear();
    std::unique_ptr<ChallengesBaseDive> c =
        ChallengesBaseDive::GetNewChallengeFromType(ChallengeType::PICKUP);
    c->progress = progress;
    c->max = max;
    player->challenges().push_back(std::move(c));
  }
};

}  // namespace

TEST_F(GameOverStateDiveTest, TheResultsAreShownAndTheRunCreditedOnce) {
  SetPremium(3);
  player->SetCoins(SecureIntValue(100));
  // The run's results are added to what the player already had: 100 + 25 coins makes 125, and 3 +
  // 2 premium makes 5. The distance of 999.9 is cut to 999 for the display, not rounded up.
  FinishRunWith(25, 2, 4321, 999.9f);
  EXPECT_TRUE(over->canvas->activeSelf());
  EXPECT_TRUE(over->runButton->interactable());
  EXPECT_EQ(over->scoreCount->text, "4321");
  EXPECT_EQ(over->distance->text, "DISTANCE 999 M");
  EXPECT_EQ(over->coinCount->text, "25");
  EXPECT_EQ(over->characterLogo->sprite, controller->character->icon);
  EXPECT_EQ(player->coins().GetValue(), 125);
  EXPECT_EQ(Premium(), 5);
  EXPECT_TRUE(over->coinCredited());
  EXPECT_EQ(saves, 1);

  // The shop closing over the screen refreshes the buttons and credits nothing again.
  over->RefreshButtons();
  EXPECT_EQ(player->coins().GetValue(), 125);

  // The save on the disk holds the purse.
  PlayerDataDive::DestroyInstance();
  // A new instance has to take its values from the save. The checks below therefore go through
  // Instance() and not through the pointer used so far.
  PlayerDataDive::Create();
  EXPECT_EQ(PlayerDataDive::Instance()->coins().GetValue(), 125);
  EXPECT_EQ(PlayerDataDive::Instance()->premium().GetValue(), 5);
}

TEST_F(GameOverStateDiveTest, AnEmptyRunStillSavesOnEntryAndOnExit) {
  // All results are zero, so nothing is credited, yet entering the screen saves once and leaving
  // it saves a second time.
  FinishRunWith(0, 0, 0, 0.0f);
  EXPECT_EQ(saves, 1);
  over->RunAgain();
  EXPECT_EQ(saves, 2);
}

TEST_F(GameOverStateDiveTest, LeavingKeepsTheBetterBestValues) {
  struct Case {
    int score;
    float distance;
    int bestScore;
    int bestDistance;
  };
  player->SetBestScoreValue(5000);
  player->SetBestDistanceValue(300);
  // The bests carry over from case to case. The first run's 4000 loses to 5000, but its 999.9
  // beats 300 and is kept as 999. The second run's 6000 wins, and its 120 leaves 999 in place.
  // Score and distance are thus judged separately.
  for (const Case c : {Case{4000, 999.9f, 5000, 999}, Case{6000, 120.0f, 6000, 999}}) {
    SCOPED_TRACE(c.score);
    const int before = player->bestScore();
    FinishRunWith(0, 0, c.score, c.distance);
    EXPECT_EQ(player->bestScore(), before);  // recorded on leaving
    over->RunAgain();
    EXPECT_EQ(player->bestScore(), c.bestScore);
    EXPECT_EQ(player->bestDistance(), c.bestDistance);
    // Running again leaves a new run on top, and the next case has to begin from the loadout.
    dive->QuitToLoadout();
    Settle();
  }
}

TEST_F(GameOverStateDiveTest, TheBestValuesArePostedOnlyWhenSignedIn) {
  player->SetBestScoreValue(9000);
  games().Activate();
  {
    // The service is active but nobody is signed in, so both boards still read -1. The player's
    // own best is recorded all the same, with 640.5 cut to 640.
    FinishRunWith(0, 0, 1500, 640.5f);
    LogCapture log;
    over->RunAgain();
    Settle();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Authentification filed"));
    EXPECT_EQ(BoardValue(kBestBoard), -1);
    EXPECT_EQ(BoardValue(kDistanceBoard), -1);
    EXPECT_EQ(player->bestDistance(), 640);
    dive->QuitToLoadout();
    Settle();
  }
  games().Authenticate({});
  Settle();
  ASSERT_TRUE(games().IsAuthenticated());
  // Both results are below the stored 9000 and 640, so the posted values show whether the bests or
  // the run's own numbers were sent.
  FinishRunWith(0, 0, 1500, 200.0f);
  LogCapture log;
  over->GoToLoadout();
  Settle();
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Authentification filed"));
  // The stored bests are posted, not the run's lower ones.
  EXPECT_EQ(BoardValue(kBestBoard), 9000);
  EXPECT_EQ(BoardValue(kDistanceBoard), 640);
}

TEST_F(GameOverStateDiveTest, TheChallengesPopupOpensOnlyWithACompleteChallenge) {
  struct Case {
    float progress;
    bool open;
  };
  for (const Case c : {Case{10.0f, true}, Case{3.0f, false}}) {
    SCOPED_TRACE(c.progress);
    SetChallenge(c.progress, 10.0f);
    challenges->sceneObject().SetActive(!c.open);
    FinishRunWith(0, 0, 10, 10.0f);
    EXPECT_EQ(challenges->sceneObject().activeSelf(), c.open);
    if (c.open) {
      EXPECT_EQ(challenges->challengePlace->transform().childCount(), ChallengeUI::k_SlotCount);
    }
    over->GoToLoadout();
    Settle();
  }
}

TEST_F(GameOverStateDiveTest, RunningAgainKeepsThePoolsAndStartsAFreshRun) {
  FinishRunWith(5, 0, 100, 50.0f);
  // The count is compared again at the end. An equal number shows that the new run takes its rocks
  // from the existing pool and makes no further copies.
  const int rocks = CopiesOf("Rock");
  ASSERT_GT(rocks, 0);
  over->RunAgain();
  EXPECT_EQ(Top(), dive);  // no transition
  EXPECT_FALSE(over->canvas->activeSelf());
  EXPECT_FALSE(manager->IsRerun());
  EXPECT_TRUE(PoolManager::Instance()->PoolCollection().contains("powerupsIcon"));
  EXPECT_EQ(controller->CurrentLife(), controller->maxLife);
  EXPECT_EQ(controller->Coins(), 0);
  UntilMoving();
  EXPECT_FALSE(manager->IsRerunAfterGameOver());  // the fresh start took it
  Frames(1);
  EXPECT_EQ(CopiesOf("Rock"), rocks);
}

TEST_F(GameOverStateDiveTest, GoingBackToTheLoadoutDestroysTheRunsPools) {
  FinishRunWith(5, 0, 100, 50.0f);
  ASSERT_GT(CopiesOf("Rock"), 0);
  over->GoToLoadout();
  // The flags change with the call itself, while the change of state and the pools are checked
  // after the transition has settled.
  EXPECT_TRUE(manager->IsFirstRun());
  EXPECT_FALSE(manager->IsRerun());
  Settle();
  EXPECT_EQ(Top(), loadout);
  // The loadout was entered once before the run, and this return is the second time.
  EXPECT_EQ(loadout->entered, 2);
  EXPECT_EQ(CopiesOf("Rock"), 0);
  EXPECT_EQ(CopiesOf("PowerupIcon"), 0);
  EXPECT_FALSE(controller->character);
}

TEST_F(GameOverStateDiveTest, ASecondPressLeavesOnlyOnce) {
  FinishRunWith(0, 0, 0, 0.0f);
  // All three presses come before the transition has settled, and only the first may act. If the
  // last one counted, the rerun flag would be set and the run would be on top.
  over->GoToLoadout();
  over->GoToLoadout();
  over->RunAgain();
  Settle();
  EXPECT_EQ(Top(), loadout);
  EXPECT_EQ(loadout->entered, 2);
  EXPECT_FALSE(manager->IsRerunAfterGameOver());

  FinishRunWith(0, 0, 0, 0.0f);
  over->RunAgain();
  UntilMoving();
  const float distance = manager->WorldDistance();
  over->RunAgain();  // from the run, long after the switch
  // The distance must go on growing from where it was. A restart would have put it back below the
  // value read before the press.
  Frames(1);
  EXPECT_EQ(Top(), dive);
  EXPECT_GT(manager->WorldDistance(), distance);
}

TEST_F(GameOverStateDiveTest, TheLeaderboardButtonSignsInOrReportsNoConnection) {
  FinishRunWith(0, 0, 0, 0.0f);
  games().Activate();
  // The same button is tried with sign-in failing and then succeeding. A failure shows the message
  // and no leaderboard, and a later success opens the leaderboard once.
  games().SetSignInSucceeds(false);
  over->OpenLeaderboard();
  Settle();
  EXPECT_TRUE(over->noConnectionMessege->activeSelf());
  EXPECT_EQ(games().leaderboardScreenShows(), 0);
  games().SetSignInSucceeds(true);
  over->OpenLeaderboard();
  Settle();
  EXPECT_EQ(games().leaderboardScreenShows(), 1);
}

TEST_F(GameOverStateDiveTest, EveryWayOffTheScreenLeavesTheBestValuesInTheSavedFileOnce) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"run again", [this] { over->RunAgain(); }},
      {"back to the loadout",
       [this] {
         over->GoToLoadout();
         Settle();
       }},
      {"the session ends", [this] { engine.SendApplicationQuit(); }},
  };
  int score = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score += 1000;
    FinishRunWith(0, 0, score, score / 10 + 0.5f);
    const int savesBefore = saves;
    c.leave();
    EXPECT_EQ(saves, savesBefore + 1);
    // A quit that comes after, or a leaving after the quit, records nothing again.
    engine.SendApplicationQuit();
    if (Top() == over) {
      over->GoToLoadout();
      Settle();
    }
    EXPECT_EQ(saves, savesBefore + 1);

    PlayerDataDive::DestroyInstance();
    PlayerDataDive::Create();
    player = PlayerDataDive::Instance();
    EXPECT_EQ(player->bestScore(), score);
    EXPECT_EQ(player->bestDistance(), score / 10);
    if (Top() == dive) {
      dive->QuitToLoadout();
      Settle();
    }
    ASSERT_EQ(Top(), loadout);
  }
}
