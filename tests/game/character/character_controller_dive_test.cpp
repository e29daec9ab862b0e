#include "game/character/character_controller_dive.h"

#include <gtest/gtest.h>

#include "character_fixture.h"
#include "game/framework/settings_manager.h"
#include "game/powerups/extra_life.h"
#include "support/run_state.h"

using namespace character_test;
using RuraDARizoravor::System::SettingsManager;

namespace {

class CharacterControllerDiveTest : public CharacterTest {
 protected:
  // At 85 units a second, one step of 0.02 s moves the character 1.7 units at a tilt of 1 g.
  CharacterControllerDiveTest() { controller->sensSpeed = 85.0f; }

  float X() const { return controller->transform().position().x; }
  float Y() const { return controller->transform().position().y; }

  // The object has no collider, so the power-up can't be picked up by contact and runs only when a
  // test hands it to the controller.
  CountedPowerUp* MakePowerUp(float duration = 5.0f) {
    auto* p = engine::SceneObject::Create("PowerUp")->AddComponent<CountedPowerUp>();
    p->duration = duration;
    return p;
  }
};

// The tilt is limited to 1 g either way: 0.5 gives 0.5 * 85 * 0.02 = 0.85, and 2.5 gives the same
// 1.7 as 1.0. The direction is the move divided by the speed, so 1.7 / 85 = 0.02. The y and z
// parts of the tilt have no effect.
TEST_F(CharacterControllerDiveTest, TiltMovesSensSpeedUnitsASecondAtOneGAndNoFasterBeyond) {
  struct Case {
    float tilt;
    float move;  // in one step of 0.02 s
  };
  for (const Case& c : {Case{0.5f, 0.85f}, Case{1.0f, 1.7f}, Case{2.5f, 1.7f}, Case{-3.0f, -1.7f}}) {
    SCOPED_TRACE(c.tilt);
    // Puts x back to 0 so that each case measures one move, and sets a wrong height that the step
    // has to replace.
    controller->transform().SetPosition({0.0f, 30.0f, 0.0f});
    tilt->acceleration = {c.tilt, 0.4f, -0.9f};
    Steps(1);
    EXPECT_NEAR(X(), c.move, 1e-4f);
    EXPECT_FLOAT_EQ(Y(), SettingsManager::defCharacterControllerPosY) << "y is the device height";
    EXPECT_NEAR(controller->dir.x, c.move / 85.0f, 1e-6f);
    EXPECT_FLOAT_EQ(controller->dir.y, 0.0f);
  }
}

// 20 steps at 1.7 units could cover 34, more than the whole corridor from -10 to 10, so the second
// pass also gets from one edge to the other. The comparison is exact because the position is
// clamped to the edge.
TEST_F(CharacterControllerDiveTest, SteeringStopsExactlyAtTheCorridorsEdges) {
  for (float g : {1.0f, -1.0f}) {
    tilt->acceleration = {g, 0.0f, 0.0f};
    Steps(20);
    EXPECT_EQ(X(), g > 0 ? controller->boundary.xMax : controller->boundary.xMin);
    EXPECT_FLOAT_EQ(Y(), SettingsManager::defCharacterControllerPosY);
  }
}

TEST_F(CharacterControllerDiveTest, TheHeightComesFromTheDeviceSettings) {
  auto* settings = engine::SceneObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetCharacterControllerPosY(33.5f);
  tilt->acceleration = {0.2f, 0.0f, 0.0f};
  Steps(1);
  EXPECT_FLOAT_EQ(Y(), 33.5f);
}

TEST_F(CharacterControllerDiveTest, NothingSteersWhileTheWorldStandsStill) {
  test::RunState(*run).m_IsMoving = false;
  tilt->acceleration = {1.0f, 0.0f, 0.0f};
  const engine::Vec3 before = controller->transform().position();
  Steps(10);
  EXPECT_EQ(controller->transform().position(), before);
}

// Both power-ups report the same type. The second is therefore not started or listed; it only sets
// the first one's active time back to 0, without starting that one again.
TEST_F(CharacterControllerDiveTest, ASecondPowerUpOfARunningKindRestartsTheFirst) {
  CountedPowerUp* first = MakePowerUp();
  CountedPowerUp* second = MakePowerUp();
  controller->UseConsumable(first, false);
  for (int i = 0; i < 10; ++i) first->Tick(*controller);
  ASSERT_GT(first->timeActive(), 0.0f);
  // Silences the sound of the first use, so that playing afterwards can only come from the second.
  audio->Stop();
  controller->UseConsumable(second, false);
  EXPECT_FLOAT_EQ(first->timeActive(), 0.0f);
  EXPECT_EQ(first->started, 1);
  EXPECT_EQ(second->started, 0);
  EXPECT_EQ(controller->GetConsumables().size(), 1u);
  EXPECT_TRUE(audio->isPlaying());  // the use sound, on the handler's source
}

// The extra life refuses to be used at 3 lives, and a refused power-up must stay in the inventory.
// At 2 lives it is used, leaves the inventory and joins the active list.
TEST_F(CharacterControllerDiveTest, TheHeldPowerUpIsUsedOnlyWhenItCanBe) {
  auto* life = engine::SceneObject::Create("Life")->AddComponent<ExtraLife>();
  controller->inventory = life;
  controller->UseInventory();
  EXPECT_EQ(controller->inventory.get(), life) << "at full lives the extra life stays held";
  EXPECT_TRUE(controller->GetConsumables().empty());

  controller->SetCurrentLife(2);
  controller->UseInventory();
  EXPECT_FALSE(controller->inventory);
  EXPECT_EQ(controller->CurrentLife(), 3);
  ASSERT_EQ(controller->GetConsumables().size(), 1u);

  controller->UseInventory();  // nothing held: nothing happens
  EXPECT_EQ(controller->GetConsumables().size(), 1u);
}

TEST_F(CharacterControllerDiveTest, SpaceOrTheBoundOperationUsesTheHeldPowerUp) {
  CountedPowerUp* held = MakePowerUp();
  controller->inventory = held;
  test::RunState(*run).m_IsMoving = false;
  tilt->taps = {CharacterControllerDive::k_UseInventoryKey};
  Steps(1);
  EXPECT_EQ(held->started, 0) << "not before the run moves";
  test::RunState(*run).m_IsMoving = true;
  tilt->taps = {CharacterControllerDive::k_UseInventoryKey};
  Steps(1);
  EXPECT_EQ(held->started, 1);

  CountedPowerUp* next = MakePowerUp();
  controller->CleanConsumable();
  controller->inventory = next;
  EXPECT_TRUE(controller->GetType().Invoke(*controller, "UseInventory", nullptr));
  EXPECT_EQ(next->started, 1);
}

// Two different kinds are active here, so both are in the list when End clears it. The counter
// shows that the power-up was properly ended once and not just dropped.
TEST_F(CharacterControllerDiveTest, CleanConsumableEndsEveryActivePowerUpAndEmptiesTheList) {
  controller->CleanConsumable();  // nothing active: nothing to do
  auto* a = MakePowerUp();
  auto* b = engine::SceneObject::Create("Life")->AddComponent<ExtraLife>();
  controller->SetCurrentLife(1);
  controller->UseConsumable(a, false);
  controller->UseConsumable(b, false);
  controller->End();
  EXPECT_EQ(a->ended, 1);
  EXPECT_TRUE(controller->GetConsumables().empty());
}

// The same Begin serves both starts and the run's rerun flag decides. With it set the character
// stays at x = 4 with its purse; without it the character returns to the centre at the device
// height.
TEST_F(CharacterControllerDiveTest, ARerunKeepsPlaceAndPurseButClearsDamageInvincibilityAndPowerUps) {
  controller->transform().SetPosition({4.0f, 36.0f, 0.0f});
  controller->SetCoins(12);
  controller->SetPremium(2);
  controller->SetBleeding(0.8f);
  collider->SetInvincible(3.0f);
  controller->UseConsumable(MakePowerUp(), false);
  run->SetIsRerun(true);
  controller->Begin();
  EXPECT_EQ(controller->transform().position().x, 4.0f);
  EXPECT_EQ(controller->Coins(), 12);
  EXPECT_EQ(controller->Premium(), 2);
  EXPECT_FLOAT_EQ(controller->Bleeding(), 0.0f);
  EXPECT_FALSE(collider->IsInvincible());
  EXPECT_TRUE(controller->GetConsumables().empty());

  run->SetIsRerun(false);
  controller->Begin();
  EXPECT_EQ(controller->transform().position(),
            engine::Vec3(0.0f, SettingsManager::defCharacterControllerPosY, 0.0f));
}

// Negative values are clamped in the setter, so a caller may subtract without checking first.
TEST_F(CharacterControllerDiveTest, LivesNeverGoBelowZero) {
  controller->SetCurrentLife(-2);
  EXPECT_EQ(controller->CurrentLife(), 0);
}

}  // namespace
