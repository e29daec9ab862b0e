#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "shop_scene_fixture.h"

using namespace engine;

TEST_F(ShopSceneTest, ThePowerUpListShowsEachCatalogueTypeInOrderWithItsPricesAndCount) {
  AddPowerUp(ConsumableType::ZOOM, "Zoom", 100, 0);
  AddPowerUp(ConsumableType::COIN_MAG, "Magnet", 250, 0);
  AddPowerUp(ConsumableType::INVINCIBILITY, "Shield", 0, 5);
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {});
  Data().consumables()[ConsumableType::ZOOM] = 2;
  SetPurse(150, 0);
  OpenShop();
  const std::vector<ShopItemListItem*> rows = Rows(*ui->itemList);
  ASSERT_EQ(Names(*ui->itemList), (std::vector<std::string>{"Magnet", "Shield", "Zoom"}));
  EXPECT_EQ(ui->itemList->refreshCount(), 3u);

  EXPECT_TRUE(PriceShown(*rows[0]));
  EXPECT_EQ(rows[0]->priceText->text, "250");
  EXPECT_FALSE(PremiumShown(*rows[0]));
  EXPECT_EQ(rows[0]->countText->text, "X0");
  // A price the purse cannot pay reads red; the button stays tappable, to say what is missing.
  EXPECT_EQ(rows[0]->priceText->color, (Color{1, 0, 0, 1})) << "150 coins do not pay 250";
  EXPECT_TRUE(CanBuy(*rows[0]));

  EXPECT_FALSE(PriceShown(*rows[1]));
  EXPECT_TRUE(PremiumShown(*rows[1]));
  EXPECT_EQ(rows[1]->premiumText->text, "5");
  EXPECT_EQ(rows[1]->premiumText->color, (Color{1, 0, 0, 1}));

  EXPECT_EQ(rows[2]->countText->text, "X2");
  EXPECT_TRUE(CanBuy(*rows[2]));
  EXPECT_EQ(rows[2]->Label(), "BUY");
}

TEST_F(ShopSceneTest, BuyingAPowerUpPaysAddsItToTheStockAndSaves) {
  AddPowerUp(ConsumableType::COIN_MAG, "Magnet", 250, 0);
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {});
  SetPurse(250, 0);
  OpenShop();
  ShopItemListItem* row = Rows(*ui->itemList).at(0);
  row->buyButton->Click();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(row->countText->text, "X1");
  EXPECT_EQ(row->priceText->color, (Color{1, 0, 0, 1})) << "0 coins do not pay another";
  EXPECT_GE(saves, 1);
  PlayerDataDive& saved = Reloaded();
  EXPECT_EQ(saved.coins().GetValue(), 0);
  EXPECT_EQ(saved.consumables().at(ConsumableType::COIN_MAG), 1);
}

TEST_F(ShopSceneTest, ReopeningAListRebuildsItsRowsWithoutKeepingTheOldOnes) {
  AddPowerUp(ConsumableType::COIN_MAG, "Magnet", 250, 0);
  AddPowerUp(ConsumableType::ZOOM, "Zoom", 100, 0);
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {}, {});
  OpenShop();
  // Each pass builds both lists once more and ends on the power-ups, so rows left over from
  // earlier openings would pile up here.
  for (int i = 0; i < 3; ++i) {
    ui->OpenCharacterList();
    ui->OpenItemList();
  }
  // Replaced rows are gone only after a frame, so one is stepped before counting.
  engine.Step(0.02f);
  EXPECT_EQ(Names(*ui->itemList), (std::vector<std::string>{"Magnet", "Zoom"}));
  EXPECT_EQ(ui->itemList->refreshCount(), 2u);
}

TEST_F(ShopSceneTest, AListSpansItsRowsSoThatItsScrollViewReachesTheLast) {
  AddPowerUp(ConsumableType::COIN_MAG, "Magnet", 250, 0);
  AddPowerUp(ConsumableType::ZOOM, "Zoom", 100, 0);
  AddPowerUp(ConsumableType::EXTRALIFE, "Life", 100, 0);
  MakeDatabases(
      {MakeCharacter("Ad", CharacterID::AD, 0, 0), MakeCharacter("Vude", CharacterID::VUDE, 400, 0)}, {}, {});
  OpenShop();
  const auto height = [](const ShopList& list) { return list.listRoot->GetComponent<UiRect>()->sizeDelta.y; };
  ShopList& items = *ui->itemList;
  const std::vector<ShopItemListItem*> rows = Rows(items);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FLOAT_EQ(height(items), 3.0f * items.rowSpacing);
  // Row 0 sits at -0.5 spacings, row 1 at -1.5 and row 2 at -2.5. The last slot therefore ends at
  // -3 spacings, which is just the height checked above.
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_FLOAT_EQ(rows[i]->transform().localPosition().y,
                    -items.rowSpacing * (static_cast<float>(i) + 0.5f))
        << "row " << i << " is centred in its own slot below the top";

  ui->OpenCharacterList();
  EXPECT_FLOAT_EQ(height(*ui->characterList), ui->characterList->rowSpacing) << "one character is for sale";
}

TEST_F(ShopSceneTest, TheCharacterListSellsOnlyPricedCharactersAndMarksTheOwnedOnes) {
  // Ad has neither price and so gets no row. Zizur costs premium only, which is enough to be
  // listed.
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0), MakeCharacter("Vude", CharacterID::VUDE, 400, 0),
                 MakeCharacter("Zizur", CharacterID::ZIZUR, 0, 30)},
                {}, {});
  Data().AddCharacter("Vude");
  SetPurse(1000, 40);
  OpenShop();
  ui->OpenCharacterList();
  std::vector<ShopItemListItem*> rows = Rows(*ui->characterList);
  ASSERT_EQ(Names(*ui->characterList), (std::vector<std::string>{"Vude", "Zizur"}));
  EXPECT_EQ(rows[0]->Label(), "Owned");
  EXPECT_FALSE(CanBuy(*rows[0]));
  EXPECT_EQ(rows[1]->Label(), "BUY");
  EXPECT_TRUE(CanBuy(*rows[1]));
  EXPECT_FALSE(PriceShown(*rows[1]));
  EXPECT_TRUE(PremiumShown(*rows[1]));

  rows[1]->buyButton->Click();
  // 40 - 30 leaves 10, and the coins must not move, since this character has no coin price.
  EXPECT_EQ(Premium(), 10);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(saves, 1);
  // Fetched again because the purchase may have replaced the rows, which would leave the earlier
  // pointers out of date.
  rows = Rows(*ui->characterList);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->Label(), "Owned");
  EXPECT_EQ(Reloaded().characters(), (std::vector<std::string>{"Ad", "Vude", "Zizur"}));
}

TEST_F(ShopSceneTest, TheThemeListMarksWhatThePurseCannotPayAndWhatIsOwned) {
  MakeDatabases({MakeCharacter("Ad", CharacterID::AD, 0, 0)}, {},
                {MakeTheme("The Great Canyon", 0, 0), MakeTheme("Desert", 500, 0), MakeTheme("Ice", 0, 8)});
  SetPurse(499, 8);
  OpenShop();
  ui->OpenThemeList();
  std::vector<ShopItemListItem*> rows = Rows(*ui->themeList);
  ASSERT_EQ(Names(*ui->themeList), (std::vector<std::string>{"Desert", "Ice", "The Great Canyon"}));
  EXPECT_EQ(rows[0]->priceText->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(rows[0]->priceText->text, "500");
  EXPECT_TRUE(CanBuy(*rows[1]));
  EXPECT_EQ(rows[1]->premiumText->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(rows[2]->Label(), "Owned");
  EXPECT_FALSE(CanBuy(*rows[2]));

  rows[1]->buyButton->Click();
  EXPECT_EQ(Premium(), 0);
  EXPECT_EQ(saves, 1);
  engine.Step(0.02f);
  rows = Rows(*ui->themeList);
  ASSERT_EQ(rows.size(), 3u) << "the old rows are destroyed";
  EXPECT_EQ(rows[1]->Label(), "Owned");
  EXPECT_EQ(Reloaded().themes(), (std::vector<std::string>{"The Great Canyon", "Ice"}));
}

TEST_F(ShopSceneTest, WithOnlyTheStartingCharacterTheAccessoryListShowsItsFittingAccessories) {
  Character* ad = MakeCharacter("Ad", CharacterID::AD, 0, 0);
  ad->icon = std::make_shared<engine::Sprite>();
  CharacterAccessories* hat = MakeAccessory("Hat", 150, 0, {CharacterID::AD});
  CharacterAccessories* boot = MakeAccessory("Boot", 60, 0, {CharacterID::VUDE});
  CharacterAccessories* crown = MakeAccessory("Crown", 0, 20, {CharacterID::AD, CharacterID::VUDE});
  // Ad's own accessories are what the list should show. Boot is in the library but not among them,
  // so it must not appear.
  ad->accessories = {hat, crown};
  MakeDatabases({ad, MakeCharacter("Vude", CharacterID::VUDE, 400, 0)}, {hat, boot, crown}, {});
  // Ownership is stored per character as "character:accessory", so this entry makes Crown owned on
  // Ad and on nobody else.
  Data().AddAccessory("Ad:Crown");
  SetPurse(200, 0);
  OpenShop();
  ui->OpenAccessoriesList();
  ShopAccessoriesListDive& list = *ui->accessoriesList;
  std::vector<ShopItemListItem*> rows = Rows(list);
  ASSERT_EQ(Names(list), (std::vector<std::string>{"Hat", "Crown"}));
  EXPECT_EQ(rows[0]->Label(), "BUY");
  EXPECT_TRUE(CanBuy(*rows[0]));
  EXPECT_EQ(rows[1]->Label(), "Owned");

  // Vude is not owned, so the strip holds a single icon, for Ad.
  ASSERT_EQ(list.characterIconConteiner->transform().childCount(), 1);
  SceneObject& icon = *list.characterIconConteiner->children().front();
  auto* selector = icon.GetComponent<ShopCharacterSelector>();
  ASSERT_NE(selector, nullptr) << "the strip's icons are character selectors";
  ASSERT_NE(selector->icon.get(), nullptr);
  EXPECT_EQ(selector->icon->sprite, ad->icon) << "showing the character's own icon";
  // With a single page there is nothing to turn to, so the strip is switched off and the icon
  // still has to show at the selected size, which is 1 plus selectedPageScale.
  EXPECT_FALSE(list.horizontalScrollSnap->enabled());
  EXPECT_FLOAT_EQ(selector->icon->transform().localScale().x,
                  list.horizontalScrollSnap->selectedPageScale + 1.0f);

  rows[0]->buyButton->Click();
  // 200 - 150 leaves 50.
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(rows[0]->Label(), "Owned");
  EXPECT_EQ(Reloaded().characterAccessories(), (std::vector<std::string>{"Ad:Crown", "Ad:Hat"}));

  ui->OpenItemList();
  EXPECT_TRUE(icon.IsDestroyPending()) << "closing takes the only icon down";
}

TEST_F(ShopSceneTest, TurningTheAccessoryListsStripShowsTheAccessoriesOfThatCharacter) {
  Character* ad = MakeCharacter("Ad", CharacterID::AD, 0, 0);
  Character* vude = MakeCharacter("Vude", CharacterID::VUDE, 400, 0);
  // Made without body parts, so it stays out of the strip even though the player owns it.
  Character* zizur = MakeCharacter("Zizur", CharacterID::ZIZUR, 400, 0, false);
  CharacterAccessories* hat = MakeAccessory("Hat", 150, 0, {CharacterID::AD});
  CharacterAccessories* boot = MakeAccessory("Boot", 60, 0, {CharacterID::VUDE});
  ad->accessories = {hat};
  MakeDatabases({ad, vude, zizur}, {hat, boot}, {});
  Data().AddCharacter("Vude");
  Data().AddCharacter("Zizur");
  Data().AddAccessory("Vude:Boot");
  OpenShop();
  ui->OpenAccessoriesList();
  ShopAccessoriesListDive& list = *ui->accessoriesList;
  ASSERT_EQ(list.populatedCharacters.size(), 2u) << "a character without body parts wears nothing";
  EXPECT_TRUE(list.horizontalScrollSnap->enabled());
  EXPECT_EQ(list.horizontalScrollSnap->pageCount(), 2);
  EXPECT_EQ(Names(list), std::vector<std::string>{"Hat"});

  // Page 0 is Ad and page 1 is Vude. Turning the page must rebuild the rows by itself, without the
  // list being reopened.
  list.horizontalScrollSnap->GoToPage(1);
  ASSERT_EQ(Names(list), std::vector<std::string>{"Boot"});
  EXPECT_EQ(Rows(list)[0]->Label(), "Owned");

  ui->OpenItemList();
  engine.Step(0.02f);
  EXPECT_EQ(list.characterIconConteiner->transform().childCount(), 0)
      << "closing takes the strip's pages down";
  // The page last turned to is kept as the starting page, even though the pages themselves have
  // been taken down.
  EXPECT_EQ(list.horizontalScrollSnap->startingPage, 1);
}
