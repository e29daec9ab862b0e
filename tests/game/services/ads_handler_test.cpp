/*
 * Follows a reward button from the press to the save file. The handler asks Advertisement to show
 * an advert, stepped frames bring its result, and a finished one adds coins to PlayerDataDive,
 * raises the refresh event and saves. A test picks the outcome by queuing a result before ShowAds,
 * then lets time pass and compares the balances, the two counters and the log. Both counters
 * belong to the fixture, so a test that shows several adverts has to set them back itself.
 */
#include "game/services/ads_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "game/services/services_fixture.h"

using namespace engine;

namespace {

// A reward button over a started player data with 10 coins and 3 premium coins, counting the
// saves made from then on and the refreshes of the screen.
class AdsHandlerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    PlayerDataDive& data = PlayerData();
    data.SetCoins(SecureIntValue(10));
    data.SetPremium(SecureIntValue(3));
    // Saved before the hook is set, so this write isn't counted among the test's saves.
    ASSERT_TRUE(data.Save());
    AtomicFileWriter::SetStepHook([this](FileWriteStep step) {
      // Only the rename step is counted, so one written file adds 1 and not one for each of its
      // steps.
      if (step == FileWriteStep::Rename) ++saves;
    });
    ads().Initialize("test-game", true);
  }
  Advertisement& ads() { return Advertisement::Get(); }
  // The handler's object is built hidden, as content builds it, and shown once set up.
  AdsHandler* MakeHandler(int amount, bool premium) {
    SceneObject* object = SceneObject::Create("RewardButton");
    object->SetActive(false);
    auto* handler = object->AddComponent<AdsHandler>();
    handler->button = object->AddComponent<Button>();
    handler->rewardedCoinsCount = amount;
    handler->isPremium = premium;
    handler->refresh.AddListener([this] { ++refreshes; });
    object->SetActive(true);
    return handler;
  }
  // Reads the instance anew at each call, so no reference to an earlier instance is held.
  int Coins() const { return PlayerDataDive::Instance()->coins().GetValue(); }
  int Premium() const { return PlayerDataDive::Instance()->premium().GetValue(); }
  // Long enough for any advert to end and its result to arrive.
  void WatchToTheEnd() { engine.StepFrames(40, 0.1f); }

  int saves = 0;
  int refreshes = 0;
};

}  // namespace

TEST_F(AdsHandlerTest, OnlyAFinishedAdvertPaysRefreshesAndSaves) {
  struct Case {
    ShowResult result;
    int coins;
    int refreshes;
    int saves;
    LogLine line;
  };
  const Case cases[] = {
      {ShowResult::Finished, 60, 1, 1, {}},
      {ShowResult::Skipped, 10, 0, 0, {LogLevel::Info, "The ad was skipped before reaching the end.", ""}},
      {ShowResult::Failed, 10, 0, 0, {LogLevel::Error, "The ad failed to be shown.", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.result));
    // Each case starts from 10 again, or the 60 paid in the first would carry over into the next
    // two.
    PlayerDataDive::Instance()->SetCoins(SecureIntValue(10));
    saves = refreshes = 0;
    AdsHandler* handler = MakeHandler(50, false);
    // Queued before ShowAds, so the advert about to be shown ends with this result.
    ads().QueueResult(c.result);
    LogCapture log;
    handler->ShowAds();
    // The advert is on screen as soon as ShowAds returns, while the result comes only with later
    // frames.
    EXPECT_EQ(ads().isShowing(), true);
    WatchToTheEnd();
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Premium(), 3);
    EXPECT_EQ(refreshes, c.refreshes);
    EXPECT_EQ(saves, c.saves);
    // An empty message stands for no log line at all. The whole log is compared, so an extra line
    // fails the case too.
    const std::vector<LogLine> expected =
        c.line.message.empty() ? std::vector<LogLine>{} : std::vector{c.line};
    EXPECT_EQ(log.lines(), expected);
    // Removed at once and not at the end of a frame, so the next case begins with only its own
    // button.
    DestroyImmediate(handler->sceneObject());
  }
}

TEST_F(AdsHandlerTest, APremiumRewardPaysPremiumCoinsAndReachesTheSaveFile) {
  MakeHandler(5, true)->ShowAds();
  WatchToTheEnd();
  EXPECT_EQ(Premium(), 8);
  EXPECT_EQ(Coins(), 10);
  // Dropping the instance makes PlayerData() load the data again, so the 8 (3 + 5) has to come
  // from the file and not from memory.
  PlayerDataDive::DestroyInstance();
  EXPECT_EQ(PlayerData().premium().GetValue(), 8);
}

TEST_F(AdsHandlerTest, TheButtonIsInteractableExactlyWhenAnAdvertIsReadyOnEnabling) {
  // Set before the handler is made, because showing its object is the moment the button's state is
  // decided.
  ads().SetReady("rewardedVideo", false);
  AdsHandler* handler = MakeHandler(50, false);
  EXPECT_FALSE(handler->button->interactable());

  // Called directly, past the disabled button: even so nothing is shown and nothing is paid.
  handler->ShowAds();
  WatchToTheEnd();
  EXPECT_EQ(ads().showCount(), 0) << "no advert ready: nothing is shown";
  EXPECT_EQ(Coins(), 10);

  ads().SetReady("rewardedVideo", true);
  EXPECT_FALSE(handler->button->interactable()) << "readiness is checked on enabling only";
  // Hiding and showing the object enables the handler again, which makes it ask about readiness a
  // second time.
  handler->sceneObject().SetActive(false);
  handler->sceneObject().SetActive(true);
  EXPECT_TRUE(handler->button->interactable());
}

TEST_F(AdsHandlerTest, AnAdvertWatchedToTheEndIsPaidEvenWhenTheButtonIsGoneByThen) {
  AdsHandler* handler = MakeHandler(50, false);
  handler->ShowAds();
  // One step of 0.1 s leaves the advert still running, so the button is destroyed between the
  // start and the result.
  engine.Step(0.1f);
  Destroy(handler->sceneObject());
  WatchToTheEnd();
  EXPECT_EQ(Coins(), 60);
  // The payment and the save don't need the button, but the refresh belongs to it and isn't raised
  // once it is gone.
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(saves, 1);
}
