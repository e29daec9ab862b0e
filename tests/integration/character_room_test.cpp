// The shipped character room, played through its buttons: an offer acts only for the character
// it shows, and nothing owned is paid for again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "game/data/player_data_dive.h"
#include "game/data/secure_int_value.h"
#include "game/shop/shop.h"
#include "game/shop/shop_button.h"
#include "shipped_game_fixture.h"

namespace {

constexpr const char* kNextCharacter = "Loadout Canvas/Room/Character Strip/Next Character";
constexpr const char* kCharacterOffer = "Loadout Canvas/Room/Character Offer";

class CharacterRoomTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    BootToLoadout();
    player = PlayerDataDive::Instance();
    ASSERT_NE(player, nullptr);
    engine::SceneObject* room = engine::SceneObject::Find("Character Room");
    ASSERT_NE(room, nullptr);
    offer = room->GetComponent<Shop>()->buySelectCharacter.get();
    ASSERT_NE(offer, nullptr);
  }

  std::string Caption() const { return offer->priceText->text; }
  bool Owns(const std::string& name) const {
    return std::ranges::find(player->characters(), name) != player->characters().end();
  }

  PlayerDataDive* player = nullptr;
  ShopButton* offer = nullptr;
};

TEST_F(CharacterRoomTest, AnOfferTappedWhileTheNextCharacterLoadsChargesNothing) {
  // The strip runs Ad, Dodu (12 premium coins), Vo Riva.
  player->characters() = {"Ad", "Vo Riva"};
  player->SetPremium(SecureIntValue(20));
  Tap("Loadout Canvas/Wardrobe");
  Tap(kNextCharacter);
  ASSERT_TRUE(StepUntil([this] { return Caption() == "12"; }, 120)) << Caption();

  Tap(kNextCharacter);  // on to Vo Riva, owned: its model takes a moment to load
  Tap(kCharacterOffer);
  EXPECT_EQ(player->premium().GetValue(), 20);
  EXPECT_FALSE(Owns("Dodu"));

  ASSERT_TRUE(StepUntil([this] { return Caption() == "Select"; }, 120)) << Caption();
  EXPECT_EQ(player->premium().GetValue(), 20);
}

TEST_F(CharacterRoomTest, BuyingWithTheOfferShownChargesOnceAndASecondTapNothing) {
  player->characters() = {"Ad"};
  player->SetPremium(SecureIntValue(30));
  Tap("Loadout Canvas/Wardrobe");
  Tap(kNextCharacter);
  ASSERT_TRUE(StepUntil([this] { return Caption() == "12"; }, 120)) << Caption();
  Tap(kCharacterOffer);
  EXPECT_EQ(player->premium().GetValue(), 18);
  EXPECT_TRUE(Owns("Dodu"));
  EXPECT_EQ(Caption(), "Selected");
  offer->button->Click();  // pressed again by code, past its being inert
  EXPECT_EQ(player->premium().GetValue(), 18);
}

}  // namespace
