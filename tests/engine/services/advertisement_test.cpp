/*
 * Drives the simulated advert service by stepping an engine and recording which results arrive and
 * when. A result never comes from inside Show: it is delivered by a later step, whether the advert
 * played or was refused. The tests cover scripted outcomes, pausing, placements that are not
 * ready, overlapping requests, skipping and use before initialisation.
 */
#include "engine/services/advertisement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/log.h"

using namespace engine;

namespace {

constexpr const char* kPlacement = "rewardedVideo";

// One engine with an initialised service and a recorder of the results that arrived.
class AdvertisementTest : public ::testing::Test {
 protected:
  void SetUp() override { ads().Initialize("test-game", true); }

  Advertisement& ads() { return Advertisement::Get(); }
  ShowOptions Recording() {
    return {[this](ShowResult r) { results.push_back(r); }};
  }
  // Steps frames of `seconds` until `total` real seconds have passed.
  void Play(float total, float seconds = 0.1f) {
    // The small slack absorbs rounding in the running sum, so that Play(1.0f) takes ten steps of
    // 0.1 and not an eleventh.
    for (float t = 0; t < total - 1e-4f; t += seconds) engine.Step(seconds);
  }

  Engine engine;
  std::vector<ShowResult> results;
};

}  // namespace

// Each outcome has its own delay: the full 3 seconds, half of that for a skip, and the next frame
// for a failure. For the failure the first Play gets 0 seconds and steps no frame at all. All
// three count as shows.
TEST_F(AdvertisementTest, EachScriptedResultArrivesAfterItsPlayTime) {
  struct Case {
    ShowResult result;
    float arrivesAfter;
  };
  const Case cases[] = {
      {ShowResult::Finished, 3.0f}, {ShowResult::Skipped, 1.5f}, {ShowResult::Failed, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.result));
    // The recorder is shared by all rounds, so the previous result has to go first.
    results.clear();
    ads().QueueResult(c.result);
    ads().Show(kPlacement, Recording());
    EXPECT_TRUE(results.empty()) << "a result never arrives inside Show";
    Play(c.arrivesAfter - 0.1f);
    EXPECT_TRUE(results.empty());
    Play(0.1f);
    EXPECT_EQ(results, std::vector<ShowResult>{c.result});
    EXPECT_FALSE(ads().isShowing());
  }
  EXPECT_EQ(ads().showCount(), 3);
}

// A time scale of 0 stops game time but not the advert. With no result queued, an advert finishes
// normally.
TEST_F(AdvertisementTest, PlaysOnRealTimeWhileTheGameIsPaused) {
  engine.time().timeScale = 0.0f;
  ads().SetPlaySeconds(1.0f);
  ads().Show(kPlacement, Recording());
  Play(1.0f);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

TEST_F(AdvertisementTest, NotReadyPlacementFailsAtTheNextFrameWithAWarning) {
  ads().SetReady(kPlacement, false);
  EXPECT_FALSE(ads().IsReady(kPlacement));
  // Readiness is kept per placement, so switching one off leaves the others available.
  EXPECT_TRUE(ads().IsReady("other"));
  LogCapture log;
  ads().Show(kPlacement, Recording());
  EXPECT_EQ(
      log.Messages(LogLevel::Warning),
      std::vector<std::string>{"Advert not shown: no advert is ready for the placement 'rewardedVideo'"});
  EXPECT_TRUE(results.empty());
  engine.Step(0.01f);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  // A refused request does not count as a show.
  EXPECT_EQ(ads().showCount(), 0);
}

// The second request is refused while the first plays, so its Failed arrives on the next frame,
// ahead of the first advert's Finished at 0.5 seconds. The first callback then asks for another
// advert, which works only if the service has let go of the finished one before calling back.
TEST_F(AdvertisementTest, OneAdvertAtATimeAndTheCallbackMayShowTheNext) {
  ads().SetPlaySeconds(0.5f);
  ads().Show(kPlacement, {[this](ShowResult r) {
               results.push_back(r);
               ads().Show(kPlacement, Recording());
             }});
  EXPECT_FALSE(ads().IsReady(kPlacement));
  ads().Show(kPlacement, Recording());  // refused: one is playing
  engine.Step(0.1f);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  Play(0.4f);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));
  EXPECT_TRUE(ads().isShowing());
  Play(0.5f);
  EXPECT_EQ(results,
            (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished, ShowResult::Finished}));
}

// One second in, the default 3 second advert is still playing. The skip too is reported by the
// next step and not by SkipCurrent itself.
TEST_F(AdvertisementTest, ViewerSkippingEndsTheAdvertAsSkipped) {
  ads().Show(kPlacement, Recording());
  Play(1.0f);
  ASSERT_NE(ads().current(), nullptr);
  EXPECT_EQ(ads().current()->placement, kPlacement);
  ads().SkipCurrent();
  engine.Step(0.01f);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST(Advertisement, NothingIsReadyBeforeInitialisation) {
  Engine engine;
  Advertisement& ads = Advertisement::Get();
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_FALSE(ads.IsReady(kPlacement));
  // Starts empty, so a callback that never ran cannot be mistaken for a result.
  std::optional<ShowResult> result;
  ads.Show(kPlacement, {[&](ShowResult r) { result = r; }});
  engine.Step(0.01f);
  EXPECT_EQ(result, ShowResult::Failed);
  ads.Initialize("game", false);
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_TRUE(ads.IsReady(kPlacement));
}
