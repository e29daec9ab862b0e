// The run's life as the states drive it: Begin and End, the second chance, run again, and the
// character's parts that the run hangs and takes back.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/spring_joint2d.h"
#include "game/character/character_fx_container.h"
#include "game/run/run_fixture.h"

namespace {

// Each test calls Build itself, so it can change the finished world before Begin sees it.
class RunLifeTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    AddPart(0, 30, {"Rock@0,-10"});
    AddPart(0, 30, {"Rock@2,-20"});
  }
};

}  // namespace

TEST_F(RunLifeTest, BeginMakesTheCharacterAndEndTakesItAway) {
  Build();
  engine::SceneObject* anchorObject = engine::SceneObject::Create("Anchor");
  // A kinematic body isn't moved by forces, so the anchor stays in place whatever hangs from its
  // spring.
  anchorObject->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  manager->characterAnchor = anchorObject->AddComponent<engine::SpringJoint2D>();
  manager->invincible = true;
  manager->characterColliderInstance->SetInvincible(0.0f);
  engine::SceneObject* fxObject = engine::SceneObject::Create("Fx");
  auto* fx = fxObject->AddComponent<CharacterFxContainer>();
  engine::SceneObject* trail = engine::SceneObject::Create("Trail");
  trail->transform().SetPosition({4.0f, 4.0f, 0.0f});
  fx->characterFxConteiner = {trail};
  manager->charFxContainer = fx;
  // Coins left over from before, to show that Begin sets them back to 0.
  controller->SetCoins(12);

  manager->Begin();
  ASSERT_TRUE(controller->character);
  engine::SceneObject& character = controller->character->sceneObject();
  EXPECT_TRUE(controller->sceneObject().activeSelf());
  EXPECT_EQ(character.transform().parent(), &controller->characterSlot->transform());
  EXPECT_EQ(character.transform().localPosition(), engine::Vec3(0.0f));
  EXPECT_EQ(manager->characterAnchor->connectedBody.get(), character.GetComponent<engine::Rigidbody2D>());
  ASSERT_TRUE(controller->characterCollider);
  EXPECT_EQ(&controller->characterCollider->sceneObject(), &character);  // a copy on the character
  EXPECT_EQ(controller->levelManager.get(), manager);
  EXPECT_TRUE(controller->IsCheatInvincible());
  EXPECT_EQ(controller->Coins(), 0);
  EXPECT_EQ(trail->transform().parent(), &character.transform());
  // The world placement is kept, then the trail goes with the controller to its height.
  EXPECT_EQ(trail->transform().position(),
            engine::Vec3(4.0f, 4.0f, 0.0f) + controller->transform().position());

  // A power-up still held when the run ends, which End must put back among the player's
  // consumables.
  controller->inventory = powerUp;
  manager->End();
  // Destroyed objects go at the end of a frame, so the character is gone only after this step.
  Frames(1);
  EXPECT_FALSE(controller->character);
  EXPECT_FALSE(controller->sceneObject().activeSelf());
  EXPECT_FALSE(manager->sceneObject().activeSelf());
  // The trail must be off the character before the character is destroyed, or it would be
  // destroyed as its child. It waits in the slot, at the slot's origin, for the next Begin.
  EXPECT_EQ(trail->transform().parent(), &controller->characterSlot->transform());
  EXPECT_EQ(trail->transform().localPosition(), engine::Vec3(0.0f));
  EXPECT_FALSE(controller->inventory);
  EXPECT_EQ(player->consumables()[ConsumableType::COIN_MAG], 1);  // the held power-up went back
}

TEST_F(RunLifeTest, ACharacterWithoutABodyIsReportedAndTheRunGoesOn) {
  Build();
  engine::SceneObject* bodyless = engine.CreateTemplateRoot("Ghost");
  // Ghost has a Character but no Rigidbody2D, so the anchor has nothing to connect to.
  bodyless->AddComponent<Character>()->characterName = "Ghost";
  auto* data = RuraDARizoravor::Data::DataManager::Instance();
  data->characterLibrary.characters = {bodyless->GetComponent<Character>()};
  // The library was changed after the data manager woke, so the database has to be built again for
  // Begin to find Ghost.
  data->InitDatabase();
  manager->characterAnchor = engine::SceneObject::Create("Anchor")->AddComponent<engine::SpringJoint2D>();
  // Has to exist before StartRun, as the error is logged during the start.
  engine::LogCapture log;
  StartRun();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player not found!!!"));
  EXPECT_FALSE(manager->characterAnchor->connectedBody);
  EXPECT_TRUE(controller->character);
}

TEST_F(RunLifeTest, ACharacterIndexOutsideTheLibraryIsReportedNotACrash) {
  Build();
  // The library holds a single character at index 0, so 4 lies outside it. Begin must log this and
  // go on without making a character.
  player->SetUsedCharacter(4);
  engine::LogCapture log;
  manager->Begin();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find the character 4 to start a run with"));
  EXPECT_FALSE(controller->character);
}

TEST_F(RunLifeTest, ASecondChanceKeepsEverythingAndStartsInvincible) {
  Build();
  StartRun();
  // Four seconds of movement give the run a distance that a fresh start would lose.
  Frames(120);
  manager->StopMove();
  Character* character = controller->character.get();
  const float distance = manager->WorldDistance();
  const int score = manager->Score();
  const size_t moving = manager->movedTrolleys.size();

  // Set before Begin, which chooses by it between carrying on and starting afresh.
  manager->SetIsRerun(true);
  manager->Begin();
  manager->StartCountdown();
  for (int i = 0; i < 200 && !manager->IsMoving(); ++i) Frames(1);
  ASSERT_TRUE(manager->IsMoving());
  EXPECT_EQ(controller->character.get(), character);
  // Compared exactly: neither the countdown frames nor the one in which IsMoving turns true may
  // add any distance.
  EXPECT_EQ(manager->WorldDistance(), distance);
  EXPECT_EQ(manager->Score(), score);
  EXPECT_EQ(manager->movedTrolleys.size(), moving);
  EXPECT_TRUE(controller->characterCollider->IsInvincible());
}

TEST_F(RunLifeTest, RunAgainStartsFreshWithTheSameThemeAndPools) {
  Build();
  StartRun();
  Frames(200);
  manager->StopMove();
  // The pool's address is kept, to compare after the restart and see that the run uses the same
  // pool again.
  const Pooler* rocks = &manager->poolDictionary.at("Rock");
  manager->SetIsRerun(false);
  // The order for running again: set the flags, clear the trolleys, then End, and only then Begin.
  // The flag must already be set when the trolleys are cleared.
  manager->SetIsRerunAfterGameOver(true);
  manager->ClearsMovingTrolleys();
  manager->End();
  StartRun();
  // The new start uses up the flag, so a later run has to set it again.
  EXPECT_FALSE(manager->IsRerunAfterGameOver());
  EXPECT_FALSE(manager->IsFirstRun());
  EXPECT_EQ(manager->Speed(), manager->minSpeed);
  EXPECT_EQ(manager->WorldDistance(), 0.0f);
  EXPECT_EQ(manager->Score(), 0);
  // Only the first part of the new run is moving. Trolleys left from the old run would raise the
  // count.
  EXPECT_EQ(manager->movedTrolleys.size(), 1u);
  EXPECT_EQ(&manager->poolDictionary.at("Rock"), rocks);
}
