/*
 * Tests that waking an AdsInitializer hands its game id and test mode to the shared Advertisement
 * service, that a second one changes nothing, and that an empty id leaves the service off with an
 * error. The engine is a fixture member, so it is built anew for each test, and the first test
 * relies on the service then being not ready.
 */
#include "game/services/ads_initializer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/services/advertisement.h"
#include "game/services/rewarded_ads.h"

using namespace engine;

namespace {

class AdsInitializerTest : public ::testing::Test {
 protected:
  // The initialiser's object is built hidden, as content builds it, and woken once its fields
  // are set.
  AdsInitializer* Make(const std::string& gameId, bool testMode) {
    SceneObject* object = SceneObject::Create("Services");
    object->SetActive(false);
    auto* initializer = object->AddComponent<AdsInitializer>();
    initializer->gameId = gameId;
    initializer->testMode = testMode;
    object->SetActive(true);
    return initializer;
  }
  Advertisement& ads() { return Advertisement::Get(); }

  Engine engine;
};

TEST_F(AdsInitializerTest, WakingSetsUpTheServiceSoTheRewardedPlacementIsReady) {
  ASSERT_FALSE(ads().IsReady(RewardedAds::k_PlacementId));
  Make("nimbora", true);
  EXPECT_TRUE(ads().isInitialized());
  EXPECT_EQ(ads().gameId(), "nimbora");
  EXPECT_TRUE(ads().testMode());
  EXPECT_TRUE(ads().IsReady(RewardedAds::k_PlacementId));
}

TEST_F(AdsInitializerTest, ASecondInitialiserLeavesTheServiceAsTheFirstSetItUp) {
  Make("nimbora", false);
  // Capturing starts after the first initialiser has woken, so the empty log speaks for the second
  // one alone.
  LogCapture log;
  Make("other", true);
  EXPECT_EQ(ads().gameId(), "nimbora");
  EXPECT_FALSE(ads().testMode());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdsInitializerTest, WithoutAGameIdTheServiceStaysOffWithAnError) {
  LogCapture log;
  Make("", false);
  EXPECT_FALSE(ads().isInitialized());
  EXPECT_FALSE(ads().IsReady(RewardedAds::k_PlacementId));
  // The whole list is compared, so a repeated error would fail the test too.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            std::vector<std::string>{"The advertising service needs a game id: no advert will be shown"});
}

}  // namespace
