/*
 * Checks the offer to watch an advert for one more challenge. Tests begin with two open
 * challenges, so the third slot of the popup, index 2, holds the offer. A click starts the advert,
 * WatchToTheEnd delivers its result, and the effect is read from the challenge list, the save
 * count, the log and the rebuilt slots.
 */
#include "game/challenges/ads_for_challenge.h"

#include <gtest/gtest.h>

#include "engine/content/template_library.h"
#include "engine/core/log.h"
#include "game/challenges/challenge_popup_fixture.h"

using namespace engine;

namespace {

class AdsForChallengeTest : public ChallengePopupTest {
 protected:
  void SetUp() override {
    ChallengePopupTest::SetUp();
    SetChallenges(
        {{ChallengeType::PICKUP, 10.0f, 200.0f, 1}, {ChallengeType::SINGLE_DIVE, 100.0f, 500.0f, 2}});
    // Zeroed last, so that nothing saved during the setup is counted.
    saves = 0;
  }
  // The button belongs to the slots built by this opening; a later Open() replaces them, so fetch
  // it again after each one.
  Button* OfferButton() {
    popup->Open();
    return Offer(2)->adsButton.get();
  }
};

}  // namespace

TEST_F(AdsForChallengeTest, OnlyAFinishedAdvertAddsAChallengeAndSaves) {
  struct Case {
    ShowResult result;
    size_t challenges;
    int saves;
    std::vector<LogLine> lines;
  };
  const Case cases[] = {
      {ShowResult::Finished, 3, 1, {}},
      {ShowResult::Skipped, 2, 0, {{LogLevel::Info, "The ad was skipped before reaching the end.", ""}}},
      {ShowResult::Failed, 2, 0, {{LogLevel::Error, "The ad failed to be shown.", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.result));
    // Every case needs two challenges again, because the finished advert leaves three.
    SetChallenges(
        {{ChallengeType::PICKUP, 10.0f, 200.0f, 1}, {ChallengeType::SINGLE_DIVE, 100.0f, 500.0f, 2}});
    saves = 0;
    Button* watch = OfferButton();
    ads().QueueResult(c.result);
    LogCapture log;
    watch->Click();
    EXPECT_TRUE(ads().isShowing());
    WatchToTheEnd();
    EXPECT_EQ(Data().challenges().size(), c.challenges);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(log.lines(), c.lines);
  }
}

TEST_F(AdsForChallengeTest, AFinishedAdvertShowsThreeRowsAndNoOfferAndReachesTheSaveFile) {
  OfferButton()->Click();
  WatchToTheEnd();
  ASSERT_EQ(Slots().size(), 3u);
  for (size_t slot = 0; slot < 3; ++slot) EXPECT_NE(Row(slot), nullptr) << slot;
  // Dropping the instance forces a reload, so the three challenges counted next come from the
  // file.
  PlayerDataDive::DestroyInstance();
  PlayerDataDive::Create();
  EXPECT_EQ(Data().challenges().size(), 3u);
}

TEST_F(AdsForChallengeTest, NoAdvertReadyShowsNothingAndATapDoesNothing) {
  ads().SetReady("rewardedVideo", false);
  AdsForChallenge* offer = (popup->Open(), Offer(2));
  EXPECT_FALSE(Offering(offer));
  // Called directly, since a hidden offer has no button to tap: ShowAds itself has to refuse.
  offer->ShowAds();
  WatchToTheEnd();
  EXPECT_EQ(ads().showCount(), 0);
  EXPECT_EQ(Data().challenges().size(), 2u);
  EXPECT_EQ(saves, 0);
}

TEST_F(AdsForChallengeTest, AnOfferEnabledWithThreeOpenChallengesStaysHidden) {
  SetChallenges({{ChallengeType::PICKUP, 10.0f, 200.0f, 1},
                 {ChallengeType::PICKUP, 10.0f, 200.0f, 1},
                 {ChallengeType::PICKUP, 10.0f, 200.0f, 1}});
  // Made from the template outside the popup, so the offer has to find out for itself that the
  // list is full.
  SceneObject* copy = Instantiate(LoadTemplate("AddChallenge"));
  EXPECT_FALSE(Offering(copy->GetComponent<AdsForChallenge>()));
}

TEST_F(AdsForChallengeTest, AnAdvertWatchedToTheEndStillAddsWhenItsSlotWasRebuiltMeanwhile) {
  OfferButton()->Click();
  engine.Step(0.1f);
  popup->Open();  // the slot that showed the advert goes
  WatchToTheEnd();
  EXPECT_EQ(Data().challenges().size(), 3u);
  EXPECT_EQ(saves, 1);
  ASSERT_EQ(Slots().size(), 3u);
  EXPECT_NE(Row(2), nullptr) << "the popup still shown shows the new challenge";
}
