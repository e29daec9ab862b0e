// Pickups: the two chances, their timers, placement at the part's pickup point, release at 55.

#include <gtest/gtest.h>

#include "game/run/run_fixture.h"
#include "support/run_state.h"

namespace {

class PickupSpawningTest : public RunFixture {
 protected:
  RunStateAccess State() { return test::RunState(*manager); }
  void SetUp() override {
    RunFixture::SetUp();
    AddPart(0, 30, {}, {4.0f, -12.0f});
    AddPart(0, 30, {}, {4.0f, -12.0f});
    Build();
    StartRun();
    manager->powerUpList.clear();
    manager->premiumCoins.clear();
  }
  void Spawn(float sincePowerUp, float sincePremium) {
    State().m_TimeSincePowerup = sincePowerUp;
    State().m_TimeSinceLastPremium = sincePremium;
    manager->SpawnPremiumAndPowerup();
  }
};

}  // namespace

TEST_F(PickupSpawningTest, APowerUpIsCertainAfter500SecondsAndSitsAtThePickupPoint) {
  Spawn(500.0f, 0.0f);
  ASSERT_EQ(manager->powerUpList.size(), 1u);
  engine::SceneObject* pickup = manager->powerUpList.back().get();
  EXPECT_TRUE(pickup->activeSelf());
  EXPECT_EQ(pickup->GetComponent<TestPowerUp>()->GetConsumableType(), ConsumableType::COIN_MAG);
  engine::SceneObject* trolley = Trolley(manager->currentLevelPart);
  EXPECT_EQ(pickup->transform().parent(), &trolley->transform());
  EXPECT_NEAR(pickup->transform().localPosition().x, 4.0f, 1e-4f);
  EXPECT_NEAR(pickup->transform().position().y - trolley->transform().position().y, -12.0f, 1e-4f);
  EXPECT_EQ(State().m_TimeSincePowerup, 0.0f);
  EXPECT_TRUE(manager->premiumCoins.empty());
}

TEST_F(PickupSpawningTest, NothingWithinTheFirstSecondAfterAPlacement) {
  // Only whole seconds count, so 0.99 s counts as 0 and both chances are 0, however often the draw
  // is repeated.
  for (int i = 0; i < 200; ++i) Spawn(0.99f, 0.99f);
  EXPECT_TRUE(manager->powerUpList.empty());
  EXPECT_TRUE(manager->premiumCoins.empty());
}

TEST_F(PickupSpawningTest, APowerUpThatCannotBeSpawnedCostsThePartItsPickup) {
  powerUp->canBeSpawned = false;
  Spawn(500.0f, 1.0e6f);  // both chances are certain
  EXPECT_TRUE(manager->powerUpList.empty());
  EXPECT_TRUE(manager->premiumCoins.empty());
  EXPECT_EQ(State().m_TimeSincePowerup, 500.0f);
  EXPECT_EQ(State().m_TimeSinceLastPremium, 1.0e6f);
}

TEST_F(PickupSpawningTest, APremiumCoinOnlyWhenThePowerUpDrawFails) {
  Spawn(0.0f, 1.0e6f);
  ASSERT_EQ(manager->premiumCoins.size(), 1u);
  EXPECT_EQ(manager->premiumCoins.back()->name(), "Coin_Premium");
  EXPECT_EQ(State().m_TimeSinceLastPremium, 0.0f);
  EXPECT_TRUE(manager->powerUpList.empty());
}

TEST_F(PickupSpawningTest, ChancesGrowWithWholeSecondsOfWaiting) {
  // 0.002 a second for power-ups: at 100 s a fifth of the parts get one.
  int placed = 0;
  for (int i = 0; i < 2000; ++i) {
    // 100.9 s counts as 100, and 100 * 0.002 = 0.2. About 400 of the 2000 rounds should place one,
    // and the tolerance accepts 320 to 480. The seed fixed in Build makes the count the same in
    // each run.
    Spawn(100.9f, 0.0f);
    if (!manager->powerUpList.empty()) {
      ++placed;
      // Empties the list again, so the next round's check sees only its own placement.
      manager->PickupConsumable();
    }
  }
  EXPECT_NEAR(placed / 2000.0, 0.2, 0.04);
  EXPECT_TRUE(manager->powerUpList.empty());
}

TEST_F(PickupSpawningTest, TimersGrowOnlyWhileMoving) {
  State().m_TimeSincePowerup = State().m_TimeSinceLastPremium = 0.0f;
  Frames(30);
  EXPECT_NEAR(State().m_TimeSincePowerup, 1.0f, 1e-4f);
  EXPECT_NEAR(State().m_TimeSinceLastPremium, 1.0f, 1e-4f);
  manager->StopMove();
  Frames(30);
  EXPECT_NEAR(State().m_TimeSincePowerup, 1.0f, 1e-4f);
}

TEST_F(PickupSpawningTest, PickupsAreReleasedAtHeight55OneOfEachKindAFrame) {
  // No frame passes between the three calls, so all the pickups hang from one trolley at the same
  // local point, and moving that trolley lifts them together.
  Spawn(500.0f, 0.0f);
  Spawn(500.0f, 0.0f);
  Spawn(0.0f, 1.0e6f);
  ASSERT_EQ(manager->powerUpList.size(), 2u);
  engine::SceneObject* first = manager->powerUpList[0].get();
  engine::SceneObject* second = manager->powerUpList[1].get();
  engine::SceneObject* coin = manager->premiumCoins[0].get();
  first->SetActive(false);  // collected: only deactivated by the collision handler
  engine::Transform& trolley = *first->transform().parent();
  const float below = first->transform().localPosition().y;
  // The local height is -12, so the trolley goes to 66.99 and the pickups to 54.99, just under the
  // limit.
  trolley.SetPosition({0.0f, 55.0f - below - 0.01f, 0.0f});
  Frames(1);  // checked before this frame's motion: still below 55
  EXPECT_EQ(manager->powerUpList.size(), 2u);
  // With the trolley at 67 the pickups are at exactly 55, which is already enough for release.
  trolley.SetPosition({0.0f, 55.0f - below, 0.0f});
  Frames(1);
  // One power-up and the one coin leave in the same frame. The second power-up, at the same
  // height, has to wait for the next frame.
  ASSERT_EQ(manager->powerUpList.size(), 1u);
  EXPECT_TRUE(manager->premiumCoins.empty());
  EXPECT_EQ(first->transform().parent(), nullptr);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(coin->activeSelf());
  Frames(1);
  EXPECT_TRUE(manager->powerUpList.empty());
  // The last copy freed is the next one placed.
  Spawn(500.0f, 0.0f);
  EXPECT_EQ(manager->powerUpList.back().get(), second);
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(PickupSpawningTest, EndReturnsThePowerUpsAndClearingReturnsTheCoins) {
  Spawn(500.0f, 0.0f);
  Spawn(0.0f, 1.0e6f);
  engine::SceneObject* pickup = manager->powerUpList.back().get();
  engine::SceneObject* coin = manager->premiumCoins.back().get();
  manager->StopMove();
  // The coins go back in ClearsMovingTrolleys and the power-ups in End, so emptying both lists
  // takes both calls.
  manager->SetIsRerunAfterGameOver(true);
  manager->ClearsMovingTrolleys();
  EXPECT_TRUE(manager->premiumCoins.empty());
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(manager->powerUpList.size(), 1u);  // power-ups wait for End
  manager->End();
  EXPECT_TRUE(manager->powerUpList.empty());
  EXPECT_FALSE(pickup->activeSelf());
}
