#include "game/challenges/challenge_ui.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/ui_rect.h"
#include "game/challenges/challenge_popup_fixture.h"

using namespace engine;

namespace {

// Incomplete challenges, as many as a case needs.
std::vector<OpenChallenge> Incomplete(size_t count) {
  std::vector<OpenChallenge> open;
  for (size_t i = 0; i < count; ++i) open.push_back({ChallengeType::PICKUP, 10.0f, 200.0f, 1});
  return open;
}

}  // namespace

// With one challenge, slot 0 is a row and slots 1 and 2 are offers, so both kinds go through the
// same band check.
TEST_F(ChallengePopupTest, SlotsStackDownwardsInTheirOrder) {
  SetChallenges(Incomplete(1));
  popup->Open();
  const std::vector<SceneObject*> slots = Slots();
  ASSERT_EQ(slots.size(), 3u);
  float top = 1.0f;  // each slot takes the band right under the one before, a row and offers alike
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    const auto* rect = slots[slot]->GetComponent<UiRect>();
    ASSERT_NE(rect, nullptr) << "slot " << slot;
    EXPECT_FLOAT_EQ(rect->anchorMax.y, top) << "slot " << slot;
    EXPECT_LT(rect->anchorMin.y, rect->anchorMax.y) << "slot " << slot;
    top = rect->anchorMin.y;
  }
  // The three bands must reach down to 0. The tolerance is absolute, since one relative to the
  // value leaves almost no room around 0.
  EXPECT_NEAR(top, 0.0f, 1e-6f);
}

TEST_F(ChallengePopupTest, EachOpenChallengeHasARowAndEveryFreeSlotAnOffer) {
  struct Case {
    size_t challenges;
    bool advertReady;
  };
  // The popup is opened five times without a Close, so each pass after the first also checks that
  // Open replaces the slots already there.
  const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.challenges) + (c.advertReady ? " with an advert" : " without an advert"));
    ads().SetReady("rewardedVideo", c.advertReady);
    SetChallenges(Incomplete(c.challenges));
    popup->Open();
    EXPECT_TRUE(popup->sceneObject().activeSelf());
    ASSERT_EQ(Slots().size(), 3u);
    for (size_t slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      if (slot < c.challenges) {
        ASSERT_NE(Row(slot), nullptr);
        EXPECT_EQ(Offer(slot), nullptr);
      } else {
        ASSERT_NE(Offer(slot), nullptr);
        EXPECT_EQ(Offer(slot)->challengeUI.get(), popup);
        EXPECT_EQ(Offering(Offer(slot)), c.advertReady);
      }
    }
    engine.Step(0.02f);
    EXPECT_EQ(popup->challengePlace->transform().childCount(), 3) << "the previous slots are gone";
  }
}

TEST_F(ChallengePopupTest, TwoChallengesTheFirstCompleteShowAClaimAProgressAndAnOffer) {
  SetChallenges(
      {{ChallengeType::SINGLE_DIVE, 1000.0f, 1000.0f, 2}, {ChallengeType::PICKUP, 123.0f, 200.0f, 1}});
  popup->Open();
  ASSERT_EQ(Slots().size(), 3u);
  // 1000 of 1000 is complete: reaching the target is enough, and the claim button then takes the
  // place of the progress text.
  EXPECT_TRUE(Row(0)->claimButton->sceneObject().activeSelf());
  EXPECT_FALSE(Row(0)->progressText->sceneObject().activeSelf());
  EXPECT_FALSE(Row(1)->claimButton->sceneObject().activeSelf());
  EXPECT_EQ(Row(1)->progressText->text, "123 / 200");
  EXPECT_TRUE(Offering(Offer(2)));
}

TEST_F(ChallengePopupTest, AClaimPaysOnceSavesAndRebuildsThePopup) {
  SetChallenges({{ChallengeType::MULTIPLIER, 9.0f, 8.0f, 3},
                 {ChallengeType::PICKUP, 10.0f, 200.0f, 1},
                 {ChallengeType::SINGLE_DIVE, 100.0f, 500.0f, 1}});
  const int premium = Premium();
  popup->Open();
  Button* claim = Row(0)->claimButton.get();
  claim->Click();
  EXPECT_EQ(Premium(), premium + 3);
  EXPECT_EQ(saves, 1);
  ASSERT_EQ(Data().challenges().size(), 2u);
  ASSERT_EQ(Slots().size(), 3u);
  // The other rows stay where they were; the offer of a new challenge takes the claimed row.
  EXPECT_NE(Offer(0), nullptr);
  EXPECT_NE(Row(1), nullptr);
  EXPECT_NE(Row(2), nullptr);

  // The old row stays until the end of the frame; a second tap on it pays nothing.
  claim->Click();
  EXPECT_EQ(Premium(), premium + 3);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Data().challenges().size(), 2u);

  engine.Step(0.02f);
  EXPECT_EQ(popup->challengePlace->transform().childCount(), 3);
  PlayerDataDive::DestroyInstance();
  PlayerDataDive::Create();
  EXPECT_EQ(Premium(), premium + 3);
  EXPECT_EQ(Data().challenges().size(), 2u);
}

// Claiming one of two leaves one, so a count of two shows that a new challenge was added. The
// claim from three above also ends at two, with none added.
TEST_F(ChallengePopupTest, ClaimingTheLastButOneRefillsToTwo) {
  SetChallenges({{ChallengeType::SINGLE_DIVE, 700.0f, 500.0f, 1}, {ChallengeType::PICKUP, 10.0f, 200.0f, 1}});
  popup->Open();
  Row(0)->claimButton->Click();
  EXPECT_EQ(Data().challenges().size(), 2u);
  ASSERT_EQ(Slots().size(), 3u);
  EXPECT_NE(Row(1), nullptr);
  EXPECT_NE(Offer(2), nullptr);
}

TEST_F(ChallengePopupTest, CloseHidesAndOpeningAgainRebuildsFromThePlayerData) {
  SetChallenges(Incomplete(2));
  popup->Open();
  popup->Close();
  EXPECT_FALSE(popup->sceneObject().activeSelf());
  Data().challenges()[1]->progress = 200.0f;
  popup->Open();
  ASSERT_EQ(Slots().size(), 3u);
  EXPECT_TRUE(Row(1)->claimButton->sceneObject().activeSelf());
}

// An advert is ready here, so it is the lack of player data that keeps the three offers' captions
// and buttons hidden.
TEST_F(ChallengePopupTest, WithoutPlayerDataThePopupOffersNothingAndSaysWhy) {
  PlayerDataDive::DestroyInstance();
  LogCapture log;
  popup->Open();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no player data to show the challenges of"));
  ASSERT_EQ(Slots().size(), 3u);
  for (size_t slot = 0; slot < 3; ++slot) EXPECT_FALSE(Offering(Offer(slot)));
}
