// The single-life run modifier in a real run: one life at most, and a death goes straight back
// to the loadout with nothing credited.

#include "game/states/single_life_dive.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/states/states_fixture.h"

namespace {

class SingleLifeDiveTest : public StatesFixture {};

}  // namespace

TEST_F(SingleLifeDiveTest, TheDefaultModifierLeavesTheRunAsItIs) {
  Modifier modifier;
  EXPECT_TRUE(modifier.OnRunEnd(*dive));
  EnterRun();
  Frames(2);
  EXPECT_EQ(controller->CurrentLife(), controller->maxLife);
}

TEST_F(SingleLifeDiveTest, OneLifeAndADeathLeadsBackToTheLoadout) {
  dive->currentModifier = std::make_shared<SingleLifeDive>();
  SetPremium(10);
  EnterRun();
  UntilMoving();
  EXPECT_EQ(controller->CurrentLife(), 1);
  controller->SetCurrentLife(2);  // an extra life picked up
  Frames(1);
  EXPECT_EQ(controller->CurrentLife(), 1);

  controller->SetCoins(30);
  controller->SetCurrentLife(0);
  Frames(1);
  engine.StepFrames(40, kFrame);
  EXPECT_FALSE(dive->gameOverPopup->activeSelf());
  Settle();
  EXPECT_EQ(Top(), loadout);
  EXPECT_EQ(player->coins().GetValue(), 0);
  EXPECT_EQ(Premium(), 10);
  EXPECT_TRUE(manager->IsFirstRun());
  EXPECT_EQ(saves, 0);
}
