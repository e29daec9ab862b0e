#pragma once
// The shop scene of the game's content, opened on top of a game manager whose top state a test
// chooses, over databases and a power-up catalogue built in code.

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "game/frame/game_manager.h"
#include "game/powerups/consumable_database.h"
#include "game/shop/shop_ui_dive.h"
#include "shop_fakes.h"
#include "shop_fixture.h"

class ShopSceneTest : public ShopDataTest {
 protected:
  void SetUp() override {
    ShopDataTest::SetUp();
    previousContent = engine::Application::StreamingContentPath();
    engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
    ConsumableDatabase::ResetForTests();
  }
  void TearDown() override {
    ConsumableDatabase::ResetForTests();
    engine::Application::SetStreamingContentPath(previousContent);
    ShopDataTest::TearDown();
  }

  // A power-up of the catalogue, as the main scene's game manager loads it.
  void AddPowerUp(ConsumableType type, const std::string& name, int cost, int premiumCost) {
    auto* p = engine.CreateTemplateRoot(name)->AddComponent<shop_test::PricedPowerUp>();
    p->type = type;
    p->consumableName = name;
    p->cost = cost;
    p->premiumCost = premiumCost;
    catalogue.consumbales.push_back(p);
  }

  // The main scene's state machine with this state on top; it loads the catalogue as it starts,
  // so the power-ups come first.
  template <class State>
  State* TopState() {
    engine::SceneObject* managerObject = engine::SceneObject::Create("GameManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->m_ConsumableDatabase = catalogue;
    auto* state = engine::SceneObject::Create("State")->AddComponent<State>();
    manager->states.push_back(state);
    managerObject->SetActive(true);
    return state;
  }

  // Loads the shop scene on top and lets it start.
  void OpenShop() {
    catalogue.Load();
    engine::SceneManager::Get().LoadScene("ShopDive_lite", engine::LoadSceneMode::Additive);
    engine.Step(0.02f);
    engine::Scene* scene = engine::SceneManager::Get().GetSceneByName("ShopDive_lite");
    ASSERT_NE(scene, nullptr);
    engine::SceneObject* canvas = scene->FindRoot("Shop Canvas");
    ASSERT_NE(canvas, nullptr);
    ui = canvas->GetComponent<ShopUIDive>();
    ASSERT_NE(ui, nullptr);
    saves = 0;
  }

  // The rows a list shows now, in order.
  static std::vector<ShopItemListItem*> Rows(const ShopList& list) {
    std::vector<ShopItemListItem*> shown;
    for (const auto& child : list.listRoot->children())
      if (child->activeSelf() && !child->IsDestroyPending())
        if (auto* row = child->GetComponent<ShopItemListItem>()) shown.push_back(row);
    return shown;
  }
  static std::vector<std::string> Names(const ShopList& list) {
    std::vector<std::string> names;
    for (const ShopItemListItem* row : Rows(list)) names.push_back(row->nameText->text);
    return names;
  }
  static bool PriceShown(const ShopItemListItem& row) {
    return row.priceText->transform().parent()->sceneObject().activeSelf();
  }
  static bool PremiumShown(const ShopItemListItem& row) {
    return row.premiumText->transform().parent()->sceneObject().activeSelf();
  }
  static bool CanBuy(const ShopItemListItem& row) { return row.buyButton->interactable(); }

  ConsumableDatabase catalogue;
  ShopUIDive* ui = nullptr;
  std::string previousContent;
};
