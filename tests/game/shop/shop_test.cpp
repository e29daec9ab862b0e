/*
 * Drives a Shop, wired in code to a fake character room, through its two buy/select buttons and
 * checks the purse, the save count, the labels and the reloaded player data. A test first sets the
 * purse and the owned items, then opens the room, because the shop takes the confirmed choice from
 * the player data as it starts. After that a preview changes the used character or accessory in
 * the data and notifies the shop, while the confirmed choice stays in the shop's own fields. A
 * purchase or a free selection makes the preview the confirmed choice, and leaving the room puts
 * the confirmed choice back into the data.
 */
#include "game/shop/shop.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/shop/character_room.h"
#include "shop_fakes.h"
#include "shop_fixture.h"

using namespace engine;
using shop_test::FakeCharacterRoom;

namespace {

// The image sits on the same object as the button, and the tests read the sprite back through the
// button. The price and the currency icon are objects of their own, so the icon can be hidden
// while the button stays visible.
ShopButton* MakeShopButton(const std::string& name, const std::shared_ptr<Sprite>& buy,
                           const std::shared_ptr<Sprite>& disabled) {
  SceneObject* object = SceneObject::Create(name);
  object->AddComponent<Image>();
  auto* shopButton = object->AddComponent<ShopButton>();
  shopButton->button = object->AddComponent<Button>();
  shopButton->priceText = SceneObject::Create("Price")->AddComponent<Text>();
  shopButton->icon = SceneObject::Create("Currency")->AddComponent<Image>();
  shopButton->buyButtonSprite = buy;
  shopButton->disabledButtonSprite = disabled;
  return shopButton;
}

}  // namespace

// Characters by strip position: 0 "Ad" (owned, free), 1 "Vude" (400 coins), 2 "Zizur" (400 coins
// or 30 premium), 3 "Dodu" (free, not owned). Accessories: 0 "Hat" (150 coins), 1 "Crown" (20
// premium), both fitting every character.
class CharacterRoomShopTest : public ShopDataTest {
 protected:
  void SetUp() override {
    ShopDataTest::SetUp();
    // The order here fixes the strip positions that Preview() uses. The same pointers go into the
    // room in the same order, so position 2 is "Zizur" in both.
    std::vector<Character*> characters = {
        MakeCharacter("Ad", CharacterID::AD, 0, 0), MakeCharacter("Vude", CharacterID::VUDE, 400, 0),
        MakeCharacter("Zizur", CharacterID::ZIZUR, 400, 30), MakeCharacter("Dodu", CharacterID::DODU, 0, 0)};
    const auto all = {CharacterID::AD, CharacterID::VUDE, CharacterID::ZIZUR, CharacterID::DODU};
    MakeDatabases(characters, {MakeAccessory("Hat", 150, 0, all), MakeAccessory("Crown", 0, 20, all)}, {});

    SceneObject* roomObject = SceneObject::Create("Loadout");
    room = roomObject->AddComponent<FakeCharacterRoom>();
    for (Character* c : characters) room->characters.push_back(c);
    room->fitting = {0, 1};
    room->charName = SceneObject::Create("Character Name")->AddComponent<Text>();
    room->charName->text = "Ad";
    room->accessoryName = SceneObject::Create("Accessory Name")->AddComponent<Text>();

    window = SceneObject::Create("Get Halos");
    window->SetActive(false);
    SceneObject* shopObject = SceneObject::Create("Shop");
    // The object is inactive before the component is added, so the shop does not start until
    // OpenRoom() activates it. By then its fields are filled and the test has set the purse and
    // the owned items.
    shopObject->SetActive(false);
    shop = shopObject->AddComponent<Shop>();
    shop->gameState = room;
    shop->getHalosWindow = window;
    shop->costIcon = coinSprite;
    shop->premiumCostIcon = premiumSprite;
    shop->lockerIcon = SceneObject::Create("Lock")->AddComponent<Image>();
    shop->buySelectCharacter = MakeShopButton("Character Button", buySprite, disabledSprite);
    shop->buySelectAccessories = MakeShopButton("Accessory Button", buySprite, disabledSprite);
    // The count begins here, so a save made during the set-up does not disturb the expected
    // numbers.
    saves = 0;
  }

  // Starts the shop: it takes the confirmed choice from the player data.
  void OpenRoom() {
    shop->sceneObject().SetActive(true);
    engine.Step(0.02f);
  }
  // Scrolls the character strip to a position, as the strip's notification does.
  void Preview(int position) {
    // The used position and the shown name are changed before the shop is told, so both already
    // agree when it works out the offer.
    Data().SetUsedCharacter(position);
    room->charName->text = room->characters[static_cast<size_t>(position)]->characterName;
    shop->ChangeCharacter();
  }
  // The key counts accessories as the set-up lists them, 0 for the hat and 1 for the crown. The
  // used character is left as it is.
  void PreviewAccessory(int key) {
    Data().SetUsedAccessory(key);
    shop->ChangeAccessories();
  }
  ShopButton& CharacterButton() { return *shop->buySelectCharacter; }
  ShopButton& AccessoryButton() { return *shop->buySelectAccessories; }
  static bool IconShown(ShopButton& b) { return b.icon->sceneObject().activeSelf(); }
  static const Sprite* ImageOf(ShopButton& b) { return b.button->image()->sprite.get(); }

  std::shared_ptr<Sprite> coinSprite = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> premiumSprite = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> buySprite = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> disabledSprite = std::make_shared<Sprite>();
  FakeCharacterRoom* room = nullptr;
  SceneObject* window = nullptr;
  Shop* shop = nullptr;
};

TEST_F(CharacterRoomShopTest, ACoinPurchaseIsPaidSavedAndConfirmsTheCharacter) {
  SetPurse(500, 0);
  OpenRoom();
  Preview(1);
  EXPECT_EQ(CharacterButton().priceText->text, "400");
  EXPECT_TRUE(IconShown(CharacterButton()));
  EXPECT_EQ(CharacterButton().icon->sprite, coinSprite);
  // The lock is hidden by its colour and not by its active flag: opaque white while the character
  // is for sale, fully transparent once it is owned.
  EXPECT_EQ(shop->lockerIcon->color, (Color{1, 1, 1, 1}));
  EXPECT_TRUE(CharacterButton().button->interactable());

  // 500 coins less the price of 400 leaves 100. The same click also confirms the character, so the
  // label goes straight to "Selected" and the button becomes inert without a second press.
  CharacterButton().button->Click();
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(shop->currentSelectedCharacter, 1);
  // An accessory index of -1 means that none is confirmed.
  EXPECT_EQ(shop->currentSelectedAccessory, -1);
  EXPECT_EQ(CharacterButton().priceText->text, "Selected");
  EXPECT_FALSE(CharacterButton().button->interactable());
  EXPECT_EQ(ImageOf(CharacterButton()), disabledSprite.get());
  EXPECT_FALSE(IconShown(CharacterButton()));
  EXPECT_EQ(shop->lockerIcon->color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(room->characterMarkerRefreshes, 1);

  PlayerDataDive& saved = Reloaded();
  EXPECT_EQ(saved.coins().GetValue(), 100);
  EXPECT_EQ(saved.characters(), (std::vector<std::string>{"Ad", "Vude"}));
}

TEST_F(CharacterRoomShopTest, ACharacterWithBothPricesIsSoldForItsPremiumPriceOnly) {
  // The purse covers both prices, 400 coins and 30 premium, so what it can afford does not decide
  // which one is charged. Premium goes from 50 to 20 and the coins stay at 1000.
  SetPurse(1000, 50);
  OpenRoom();
  Preview(2);
  EXPECT_EQ(CharacterButton().priceText->text, "30");
  EXPECT_EQ(CharacterButton().icon->sprite, premiumSprite);

  CharacterButton().button->Click();
  EXPECT_EQ(Premium(), 20);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(CharacterButton().priceText->text, "Selected");
  PlayerDataDive& saved = Reloaded();
  EXPECT_EQ(saved.premium().GetValue(), 20);
  EXPECT_EQ(saved.characters(), (std::vector<std::string>{"Ad", "Zizur"}));
}

TEST_F(CharacterRoomShopTest, AnOfferThatCannotBeAffordedShowsTheGetHalosWindowAndChargesNothing) {
  struct Case {
    const char* name;
    int coins, premium, position;
  };
  // The first case has plenty of premium, but "Vude" has only a coin price. The second is one
  // premium short, and its 5000 coins must not serve as a fallback to the 400-coin price.
  const Case cases[] = {{"coins short of 400", 300, 100, 1}, {"premium short of 30", 5000, 29, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the window open. Without closing it again the second case would pass
    // even if its click did nothing.
    window->SetActive(false);
    SetPurse(c.coins, c.premium);
    // On the second pass the shop is already active, so this only steps a frame. The confirmed
    // character is still 0 because nothing was bought.
    OpenRoom();
    Preview(c.position);
    EXPECT_TRUE(CharacterButton().button->interactable()) << "the offer stays clickable";
    CharacterButton().button->Click();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Premium(), c.premium);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Data().characters(), (std::vector<std::string>{"Ad"}));
    EXPECT_EQ(shop->currentSelectedCharacter, 0);
  }
}

TEST_F(CharacterRoomShopTest, APriceThatRoseSinceTheOfferWasShownIsNotCharged) {
  SetPurse(500, 0);
  OpenRoom();
  Preview(1);
  SetPurse(399, 0);  // spent elsewhere after the offer was judged affordable
  // The offer was drawn with 500 coins in the purse and is clicked with 399, one short of 400. The
  // click must compare the price with the purse as it is now, not with the result of the preview.
  CharacterButton().button->Click();
  EXPECT_EQ(Coins(), 399);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(saves, 0);
}

TEST_F(CharacterRoomShopTest, AFreeCharacterIsSelectedWithoutBeingOwnedOrSaved) {
  OpenRoom();
  Preview(3);
  EXPECT_EQ(CharacterButton().priceText->text, "Select");
  EXPECT_FALSE(IconShown(CharacterButton()));
  // With both prices at 0 there is nothing to pay, so the click only moves the confirmed choice to
  // 3. The list of owned names stays at "Ad", and with no purchase there is no save.
  CharacterButton().button->Click();
  EXPECT_EQ(Data().usedCharacter(), 3);
  EXPECT_EQ(shop->currentSelectedCharacter, 3);
  EXPECT_EQ(CharacterButton().priceText->text, "Selected");
  EXPECT_EQ(Data().characters(), (std::vector<std::string>{"Ad"}));
  EXPECT_EQ(saves, 0);
}

TEST_F(CharacterRoomShopTest, AnAccessoryIsBoughtForTheConfirmedCharacterAndInertForAnyOther) {
  SetPurse(200, 0);
  OpenRoom();
  PreviewAccessory(0);
  EXPECT_EQ(AccessoryButton().priceText->text, "150");
  EXPECT_TRUE(AccessoryButton().button->interactable());
  AccessoryButton().button->Click();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(shop->currentSelectedAccessory, 0);
  // Accessories are owned per character: the entry joins the character's name and the accessory's
  // name with a colon. The same hat on another character is a different entry with its own price.
  EXPECT_EQ(shop->currentSelectedCompoundName, "Ad:Hat");
  EXPECT_EQ(AccessoryButton().priceText->text, "Selected");
  EXPECT_EQ(Reloaded().characterAccessories(), (std::vector<std::string>{"Ad:Hat"}));

  // Another character previewed: its hat is a separate item, offered but not buyable.
  Data().SetCoins(SecureIntValue(1000));
  // The coins were just raised to 1000, so the price of 150 cannot be why the button is inert. The
  // reason is that "Dodu" is only previewed while "Ad" is still the confirmed character.
  Data().SetUsedAccessory(0);
  Preview(3);
  EXPECT_EQ(shop->compoundName, "Dodu:Hat");
  EXPECT_EQ(AccessoryButton().priceText->text, "150");
  EXPECT_FALSE(AccessoryButton().button->interactable());
}

TEST_F(CharacterRoomShopTest, BuyingACharacterForgetsTheConfirmedAccessoryButNotItsName) {
  Data().AddAccessory("Ad:Hat");
  Data().SetUsedAccessory(0);
  SetPurse(500, 0);
  OpenRoom();
  EXPECT_EQ(shop->currentSelectedCompoundName, "Ad:Hat");
  Preview(1);
  CharacterButton().button->Click();
  // Only the index is reset. The compound name keeps its old value after the purchase, so it is
  // the index that tells whether an accessory is confirmed.
  EXPECT_EQ(shop->currentSelectedAccessory, -1);
  EXPECT_EQ(shop->currentSelectedCompoundName, "Ad:Hat");
}

TEST_F(CharacterRoomShopTest, LeavingTheRoomLoadsTheConfirmedCharacterAndOnlyThenPutsItsAccessoryBack) {
  Data().AddAccessory("Ad:Hat");
  Data().SetUsedAccessory(0);
  OpenRoom();
  Preview(2);
  PreviewAccessory(1);
  ASSERT_EQ(shop->compoundName, "Zizur:Crown");

  // The return has two steps. The confirmed character 0 is loaded and written to the data at once,
  // while the previewed accessory 1 stays in use until the room reports that the model is there.
  shop->SkipNotSelected();
  EXPECT_EQ(room->loads, std::vector<int>{0});
  EXPECT_EQ(Data().usedCharacter(), 0);
  EXPECT_EQ(Data().usedAccessory(), 1) << "the accessory waits for the model";
  shop->SkipNotSelected();
  engine.StepFrames(3, 0.02f);
  EXPECT_EQ(room->loads, std::vector<int>{0}) << "a return in progress is not started twice";
  EXPECT_EQ(Data().usedAccessory(), 1);

  // This plays the part of the model finishing its load. The shop notices it on the next frame,
  // and only then writes accessory 0 back and refreshes the name and the button.
  room->populateDone = true;
  engine.Step(0.02f);
  EXPECT_EQ(Data().usedAccessory(), 0);
  EXPECT_EQ(room->accessoryName->text, "Hat");
  EXPECT_EQ(AccessoryButton().priceText->text, "Selected");
  EXPECT_FALSE(AccessoryButton().button->interactable());
  EXPECT_FALSE(shop->startLoadingCharacter);
  EXPECT_EQ(saves, 0);
}

TEST_F(CharacterRoomShopTest, LeavingAtOnceRestoresTheConfirmedChoiceWithoutWaiting) {
  OpenRoom();
  Preview(3);
  PreviewAccessory(0);
  // The model is explicitly not ready and no frame is stepped after the call, so the accessory can
  // only have been restored within the call itself. It goes back to -1, shown as "None".
  room->populateDone = false;
  shop->SkipSelected(true);
  EXPECT_EQ(room->loads, std::vector<int>{0});
  EXPECT_EQ(Data().usedCharacter(), 0);
  EXPECT_EQ(Data().usedAccessory(), -1);
  EXPECT_EQ(room->accessoryName->text, "None");
  EXPECT_FALSE(shop->startLoadingCharacter);
}
