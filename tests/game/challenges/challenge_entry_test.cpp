/*
 * Checks how one row of the challenge popup presents a challenge and how its claim button is
 * wired. Rows are made from the template on their own and filled through FillWithChallenge; the
 * tests then read texts, colours and listeners, or click the button and compare the premium
 * balance and the challenge list. A row can be filled again or released, so the tests also pin
 * down that an old claim does not survive.
 */
#include "game/challenges/challenge_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/content/template_library.h"
#include "engine/core/log.h"
#include "game/challenges/challenge_popup_fixture.h"

using namespace engine;

namespace {

class ChallengeEntryTest : public ChallengePopupTest {
 protected:
  ChallengeEntry* MakeRow() {
    SceneObject* row = Instantiate(LoadTemplate("ChallengeRow"));
    return row->GetComponent<ChallengeEntry>();
  }
};

}  // namespace

TEST_F(ChallengeEntryTest, ARowShowsTheClaimButtonExactlyWhenComplete) {
  struct Case {
    OpenChallenge challenge;
    const char* desc;
    bool complete;
    const char* progress;  // the progress text when incomplete
  };
  // Progress is cut, not rounded: 4.9 of 5 reads "4 / 5", where rounding would show a full "5 / 5"
  // on an incomplete row. Reaching the target exactly, 500 of 500, counts as complete.
  const Case cases[] = {
      {{ChallengeType::PICKUP, 123.0f, 200.0f, 1}, "Pickup 200 halos", false, "123 / 200"},
      {{ChallengeType::MULTIPLIER, 4.9f, 5.0f, 2}, "Reach a x5 multiplier", false, "4 / 5"},
      {{ChallengeType::SINGLE_DIVE, 0.0f, 1500.0f, 3}, "Dive 1500m in a single dive", false, "0 / 1500"},
      {{ChallengeType::SINGLE_DIVE, 500.0f, 500.0f, 1}, "Dive 500m in a single dive", true, ""},
      {{ChallengeType::SINGLE_DIVE, 2500.7f, 2000.0f, 4}, "Dive 2000m in a single dive", true, ""},
      // A damaged save's numbers are shown as they are, never converted out of range.
      {{ChallengeType::PICKUP, 5e9f, 1e10f, 4}, "Pickup 1e+10 halos", false, "5e+09 / 1e+10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    const std::unique_ptr<ChallengesBaseDive> challenge = Make(c.challenge);
    ChallengeEntry* row = MakeRow();
    row->FillWithChallenge(challenge.get(), popup);
    EXPECT_EQ(row->descText->text, c.desc);
    EXPECT_EQ(row->rewardText->text, std::to_string(c.challenge.reward));
    EXPECT_EQ(row->claimButton->sceneObject().activeSelf(), c.complete);
    EXPECT_EQ(row->progressText->sceneObject().activeSelf(), !c.complete);
    // A complete row has exactly one claim listener and an incomplete row none, so a click on the
    // latter could not claim anything.
    EXPECT_EQ(row->claimButton->onClick.ListenerCount(), c.complete ? 1u : 0u);
    if (c.complete) {
      EXPECT_EQ(row->background->color, kCompleted);
      EXPECT_EQ(row->descText->color, Color::White());
      EXPECT_EQ(row->rewardText->color, Color::White());
      EXPECT_EQ(row->progressText->color, Color::White());
    } else {
      EXPECT_EQ(row->background->color, kNotCompleted);
      EXPECT_EQ(row->descText->color, kCompleted);
      EXPECT_EQ(row->progressText->color, Color::Black());
      EXPECT_EQ(row->progressText->text, c.progress);
    }
  }
}

TEST_F(ChallengeEntryTest, RefillingARowReplacesItsClaimAndReleasingItClaimsNothing) {
  SetChallenges({{ChallengeType::SINGLE_DIVE, 600.0f, 500.0f, 1},
                 {ChallengeType::MULTIPLIER, 9.0f, 8.0f, 3},
                 {ChallengeType::PICKUP, 10.0f, 200.0f, 1}});
  // Taken before any click, so the checks below measure only what the claims pay.
  const int premium = Premium();
  ChallengeEntry* row = MakeRow();
  row->FillWithChallenge(Data().challenges()[0].get(), popup);
  // If the first fill's listener stayed, the click would claim both challenges and pay 1 + 3 = 4
  // instead of 3.
  row->FillWithChallenge(Data().challenges()[1].get(), popup);
  ASSERT_EQ(row->claimButton->onClick.ListenerCount(), 1u);
  row->claimButton->Click();
  EXPECT_EQ(Premium(), premium + 3) << "only the challenge shown last is claimed";
  ASSERT_EQ(Data().challenges().size(), 2u);
  // The claimed challenge left the list, and the first one, complete but replaced in the row, is
  // still there unclaimed.
  EXPECT_EQ(Data().challenges()[0]->GetChallengeType(), ChallengeType::SINGLE_DIVE);

  ChallengeEntry* other = MakeRow();
  other->FillWithChallenge(Data().challenges()[0].get(), popup);
  // This challenge is complete at 600 of 500, so without the release the click would pay 1 and
  // remove it.
  other->Release();
  other->claimButton->Click();
  EXPECT_EQ(Premium(), premium + 3);
  EXPECT_EQ(Data().challenges().size(), 2u);
}

TEST_F(ChallengeEntryTest, ARowWithoutItsPartsNamesWhatIsMissing) {
  ChallengeEntry* row = MakeRow();
  // Takes one reference away from a row that the template had filled in completely.
  row->progressText.reset();
  const std::unique_ptr<ChallengesBaseDive> challenge = Make({ChallengeType::PICKUP, 1.0f, 200.0f, 1});
  LogCapture log;
  row->FillWithChallenge(challenge.get(), popup);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The challenge row has no progressText"));
  // The description stays empty although its own text exists, so a missing part stops the filling
  // before this text is written.
  EXPECT_EQ(row->descText->text, "");
}
