#include "game/shop/shop_ui_dive.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "shop_scene_fixture.h"

using namespace engine;
using shop_test::FakeCharacterRoom;
using shop_test::FakeGameOver;

TEST_F(ShopSceneTest, TheSceneLoadsFromContentWithThePowerUpListOpenAndItsTabDisabled) {
  AddPowerUp(ConsumableType::COIN_MAG, "Magnet", 250, 0);
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {MakeTheme("The Great Canyon", 0, 0)});
  SetPurse(1234, 56);
  // The capture starts before the scene loads, so errors and warnings from the loading itself are
  // caught.
  LogCapture log;
  OpenShop();
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << log.Messages(LogLevel::Error).front();
  EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << log.Messages(LogLevel::Warning).front();

  EXPECT_EQ(ui->openList(), ui->itemList.get());
  EXPECT_TRUE(ui->itemList->sceneObject().activeSelf());
  EXPECT_FALSE(ui->characterList->sceneObject().activeSelf());
  EXPECT_FALSE(ui->accessoriesList->sceneObject().activeSelf());
  EXPECT_FALSE(ui->themeList->sceneObject().activeSelf());
  EXPECT_FALSE(ui->itemListButton->interactable());
  EXPECT_TRUE(ui->characterListButton->interactable());
  EXPECT_EQ(Names(*ui->itemList), std::vector<std::string>{"Magnet"});
  EXPECT_FALSE(ui->getHalosMessage->activeSelf());
  // The counters are read after one more frame than OpenShop() steps.
  engine.Step(0.02f);
  EXPECT_EQ(ui->coinCounter->text, "1234");
  EXPECT_EQ(ui->premiumCounter->text, "56");
}

TEST_F(ShopSceneTest, TabsOpenOneListAtATimeAndDisableTheTabOfTheOpenList) {
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {MakeTheme("The Great Canyon", 0, 0)});
  OpenShop();
  ui->OpenCharacterList();
  EXPECT_FALSE(ui->itemList->sceneObject().activeSelf());
  EXPECT_TRUE(ui->characterList->sceneObject().activeSelf());
  EXPECT_TRUE(ui->itemListButton->interactable());
  EXPECT_FALSE(ui->characterListButton->interactable());

  ui->OpenThemeList();
  EXPECT_TRUE(ui->themeList->sceneObject().activeSelf());
  EXPECT_FALSE(ui->characterList->sceneObject().activeSelf());
  EXPECT_TRUE(ui->characterListButton->interactable()) << "the tab before is given back";
  EXPECT_FALSE(ui->themeListButton->interactable());

  ui->OpenAccessoriesList();
  EXPECT_TRUE(ui->accessoriesList->sceneObject().activeSelf());
  EXPECT_FALSE(ui->themeList->sceneObject().activeSelf());
  EXPECT_TRUE(ui->themeListButton->interactable());
  EXPECT_FALSE(ui->accessoriesListButton->interactable());
}

TEST_F(ShopSceneTest, ClosingOverTheMenuReturnsTheRowsUnloadsTheSceneAndRefreshesTheMenu) {
  AddPowerUp(ConsumableType::COIN_MAG, "Magnet", 250, 0);
  AddPowerUp(ConsumableType::ZOOM, "Zoom", 100, 0);
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {});
  auto* menu = TopState<FakeCharacterRoom>();
  OpenShop();
  ASSERT_EQ(Rows(*ui->itemList).size(), 2u);
  // The rows are gone and the menu is refreshed as soon as the call returns, but the scene itself
  // is unloaded only with the next frame. The second call falls into that gap and must not refresh
  // the menu again.
  ui->CloseScene();
  EXPECT_TRUE(Rows(*ui->itemList).empty());
  EXPECT_EQ(menu->refreshes, std::vector<bool>{true});
  ui->CloseScene();
  EXPECT_EQ(menu->refreshes, std::vector<bool>{true}) << "a second close while unloading does nothing";
  engine.Step(0.02f);
  EXPECT_EQ(SceneManager::Get().GetSceneByName("ShopDive_lite"), nullptr);
}

TEST_F(ShopSceneTest, ClosingOverTheGameOverScreenRefreshesItsButtons) {
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {});
  auto* gameOver = TopState<FakeGameOver>();
  OpenShop();
  ui->CloseScene();
  EXPECT_EQ(gameOver->buttonRefreshes, 1);
}

TEST_F(ShopSceneTest, TheBackKeyClosesTheGetHalosWindowFirstAndThenTheScene) {
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {});
  auto* menu = TopState<FakeCharacterRoom>();
  auto input = std::make_shared<ScriptedInputSource>();
  Input::SetSource(input);
  OpenShop();
  ui->getHalosMessage->SetActive(true);
  // The press and the release each get a frame of their own, so the next call counts as a new
  // press. The second frame also gives a closing scene time to unload.
  const auto pressBack = [&] {
    input->PressKey(KeyCode::Escape);
    engine.Step(0.02f);
    input->ReleaseKey(KeyCode::Escape);
    engine.Step(0.02f);
  };
  pressBack();
  EXPECT_FALSE(ui->getHalosMessage->activeSelf());
  // The first press is used up by the window: the scene stays loaded and the menu is not refreshed
  // yet.
  EXPECT_NE(SceneManager::Get().GetSceneByName("ShopDive_lite"), nullptr);
  EXPECT_TRUE(menu->refreshes.empty());

  pressBack();
  EXPECT_EQ(SceneManager::Get().GetSceneByName("ShopDive_lite"), nullptr);
  EXPECT_EQ(menu->refreshes, std::vector<bool>{true});
}
