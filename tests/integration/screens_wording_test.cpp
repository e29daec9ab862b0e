// What the shipped screens tell the player, played through their buttons: the game over's best
// values and its "New best!", one name for each power-up and currency, what a purchase and a
// refused BUY say in the shop and in the wardrobe, an advert offered only for what it pays, the
// selector's and the held power-up's icons, and challenge rows that stay put when one is claimed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/services/advertisement.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/challenges/challenge_entry.h"
#include "game/challenges/challenge_ui.h"
#include "game/challenges/challenges_base_dive.h"
#include "game/character/character_accessories.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/menu/load_out_state_dive.h"
#include "game/menu/shop_character_selector.h"
#include "game/powerups/consumable.h"
#include "game/powerups/consumable_database.h"
#include "game/powerups/consumable_type.h"
#include "game/run/level_manager_dive.h"
#include "game/services/ads_handler.h"
#include "game/shop/shop_item_list_item.h"
#include "shipped_game_fixture.h"
#include "support/run_state.h"

namespace {

constexpr const char* kNoThanks = "Run Canvas/Second Chance/Window/No Thanks";
constexpr const char* kShopRows = "Shop Canvas/Lists/PowerUps/View/Rows";
constexpr const char* kShopGetHalos = "Shop Canvas/Get Halos";

class ScreensTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    BootToLoadout();
    manager = LevelManagerDive::Instance();
    player = PlayerDataDive::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(player, nullptr);
    manager->invincible = true;  // only the test takes lives
  }

  static std::string TextAt(const std::string& path) {
    const engine::SceneObject* object = engine::SceneObject::Find(path);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }

  // The run being played ends with these results, declining the second chance.
  void EndRunWith(int score, float distance) {
    manager->characterController->SetCurrentLife(0);
    ASSERT_TRUE(StepUntil([] { return Shown(kNoThanks); }, 200));
    test::RunState(*manager).m_Score = score;
    test::RunState(*manager).m_TotalWorldDistance = distance;
    Tap(kNoThanks);
    ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAMEOVER); }, 10));
  }

  void OpenShopFromLoadout() {
    Tap("Loadout Canvas/Shop");
    ASSERT_TRUE(StepUntil([] { return Shown("Shop Canvas"); }, 300));
    engine.StepFrames(2, kFrame);
  }

  static std::vector<ShopItemListItem*> ShopRows(const std::string& root) {
    std::vector<ShopItemListItem*> rows;
    for (const auto& child : engine::SceneObject::Find(root)->children())
      if (child->activeSelf() && !child->IsDestroyPending())
        if (auto* row = child->GetComponent<ShopItemListItem>()) rows.push_back(row);
    return rows;
  }
  static ShopItemListItem* RowNamed(const std::string& root, const std::string& name) {
    for (ShopItemListItem* row : ShopRows(root))
      if (row->nameText && row->nameText->text == name) return row;
    return nullptr;
  }

  LevelManagerDive* manager = nullptr;
  PlayerDataDive* player = nullptr;
};

TEST_F(ScreensTest, TheGameOverShowsTheBestValuesAndSaysNewBestOnlyForARunThatBeatsOne) {
  player->SetBestScoreValue(9000);
  player->SetBestDistanceValue(400);
  // A challenge these runs complete would open its popup over the game over's buttons.
  player->challenges().clear();
  for (int i = 0; i < 2; ++i) {
    player->challenges().push_back(ChallengesBaseDive::GetNewChallengeFromType(ChallengeType::MULTIPLIER));
    player->challenges().back()->max = 10.0f;
  }
  struct Case {
    int score;
    float distance;
    bool newBest;
    const char* bestScore;
    const char* bestDistance;
  };
  // Each run's results become the stored bests when its game over is left for the next run.
  const Case runs[] = {
      {13110, 300.5f, true, "Best score 13110", "Best distance 400 M"},     // a better score
      {100, 1234.8f, true, "Best score 13110", "Best distance 1234 M"},     // a better distance
      {13110, 1234.2f, false, "Best score 13110", "Best distance 1234 M"},  // equal is no new best
      {50, 10.0f, false, "Best score 13110", "Best distance 1234 M"},
  };
  StartRun();
  for (size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    const Case& run = runs[i];
    EndRunWith(run.score, run.distance);
    EXPECT_EQ(Shown("Game Over Canvas/Results/New Best"), run.newBest);
    if (run.newBest) {
      EXPECT_EQ(TextAt("Game Over Canvas/Results/New Best"), "New best!");
    }
    EXPECT_EQ(TextAt("Game Over Canvas/Results/Best Score"), run.bestScore);
    EXPECT_EQ(TextAt("Game Over Canvas/Results/Best Distance"), run.bestDistance);
    if (i + 1 == std::size(runs)) break;
    Tap("Game Over Canvas/Run Again");
    ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAME); }, 60));
    ASSERT_TRUE(StepUntil([this] { return manager->IsMoving(); }, 600));
  }
}

TEST_F(ScreensTest, TheLoadoutNamesItsNumbersBest) {
  EXPECT_EQ(TextAt("Loadout Canvas/Top Bar/Best Caption"), "BEST");
  EXPECT_TRUE(Shown("Loadout Canvas/Top Bar/Best Caption"));
}

TEST_F(ScreensTest, TheSelectorCallsEachPowerUpWhatTheShopSellsItAsAndSaysWhatItIsFor) {
  OpenShopFromLoadout();
  std::vector<std::string> shopNames;
  for (const ShopItemListItem* row : ShopRows(kShopRows)) shopNames.push_back(row->nameText->text);
  ASSERT_EQ(shopNames.size(), 5u) << "one row per power-up";
  Tap("Shop Canvas/Close");
  ASSERT_TRUE(StepUntil([] { return !Shown("Shop Canvas"); }, 120));

  for (int type = 1; type <= 5; ++type) player->consumables()[static_cast<ConsumableType>(type)] = 1;
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([] { return Shown("Run Canvas/HUD/Selector"); }, 600));
  // The shop lists the power-ups in type order, as the selector's buttons are.
  for (int type = 1; type <= 5; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    EXPECT_EQ(TextAt("Run Canvas/HUD/Selector/Select " + std::to_string(type) + "/Label"),
              shopNames[static_cast<size_t>(type - 1)]);
  }
  EXPECT_TRUE(Shown("Run Canvas/HUD/Selector/Caption"));
  EXPECT_NE(TextAt("Run Canvas/HUD/Selector/Caption").find("power-up"), std::string::npos);
}

TEST_F(ScreensTest, TheSelectorShowsEachPowerUpsIconAboveItsNameAndHowManyAreHeld) {
  player->consumables() = {{ConsumableType::COIN_MAG, 1}, {ConsumableType::ZOOM, 3}};
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([] { return Shown("Run Canvas/HUD/Selector"); }, 600));
  engine.StepFrames(60, kFrame);  // the selector has grown to its full size
  for (int type = 1; type <= 5; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    const std::string button = "Run Canvas/HUD/Selector/Select " + std::to_string(type);
    const Consumable* consumable = ConsumableDatabase::GetConsumbale(static_cast<ConsumableType>(type));
    ASSERT_NE(consumable, nullptr);
    ASSERT_NE(consumable->icon, nullptr);
    ASSERT_TRUE(Shown(button + "/Icon"));
    const auto* icon = engine::SceneObject::Find(button + "/Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(icon->sprite, consumable->icon) << "the shop's and the held power-up's picture";
    const bool held = type == 1 || type == 5;
    EXPECT_EQ(icon->color.a > 0.9f, held) << "what is not held is dimmed like its button";
    EXPECT_EQ(TextAt(button + "/Count"), type == 1 ? "X1" : type == 5 ? "X3" : "");

    // The picture sits inside its button, above the name, covering neither.
    const auto rectOf = [](const std::string& path) {
      return engine::SceneObject::Find(path)->GetComponent<engine::UiRect>()->ScreenRectangle();
    };
    const engine::ScreenRect whole = rectOf(button);
    const engine::ScreenRect picture = rectOf(button + "/Icon");
    const engine::ScreenRect name = rectOf(button + "/Label");
    EXPECT_GE(picture.min.x, whole.min.x);
    EXPECT_LE(picture.max.x, whole.max.x);
    EXPECT_LE(picture.max.y, whole.max.y);
    EXPECT_GE(picture.min.y, name.max.y);
    EXPECT_GE(name.min.y, whole.min.y);
    EXPECT_GT(picture.max.y - picture.min.y, 30.0f) << "big enough to read at a glance";
  }
}

TEST_F(ScreensTest, TheHeldPowerUpShowsItsIconDuringTheRun) {
  player->consumables() = {{ConsumableType::ZOOM, 1}};
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([] { return Shown("Run Canvas/HUD/Selector"); }, 600));
  ASSERT_TRUE(StepUntil([] { return !Shown("Loading Canvas/Cover"); }, 300));
  engine.StepFrames(30, kFrame);
  Tap("Run Canvas/HUD/Selector/Select 5");
  ASSERT_TRUE(StepUntil([this] { return manager->IsMoving(); }, 600));
  ASSERT_NE(manager->characterController->inventory.get(), nullptr);

  ASSERT_TRUE(Shown("Run Canvas/HUD/Inventory/Icon"));
  const auto* icon =
      engine::SceneObject::Find("Run Canvas/HUD/Inventory/Icon")->GetComponent<engine::Image>();
  ASSERT_NE(icon->sprite, nullptr);
  EXPECT_EQ(icon->sprite, manager->characterController->inventory->icon);
  EXPECT_GT(icon->color.a, 0.9f) << "a see-through icon leaves a blank square";
}

TEST_F(ScreensTest, ABuyThePurseCannotPaySaysWhichCurrencyAndHowMuchMoreAndAPurchaseSaysItHappened) {
  player->SetCoins(SecureIntValue(100));
  player->SetPremium(SecureIntValue(0));
  OpenShopFromLoadout();
  ShopItemListItem* magnet = RowNamed(kShopRows, "Magnet");
  ASSERT_NE(magnet, nullptr);
  TapObject(magnet->buyButton->sceneObject());
  ASSERT_TRUE(Shown(kShopGetHalos)) << "a BUY without the money must say so";
  EXPECT_EQ(TextAt("Shop Canvas/Get Halos/Window/Message"),
            "Not enough halos\n350 more halos needed. Dive to collect more!");
  EXPECT_EQ(player->coins().GetValue(), 100) << "nothing is charged";
  Tap("Shop Canvas/Get Halos/Window/OK");
  EXPECT_FALSE(Shown(kShopGetHalos));

  Tap("Shop Canvas/Tabs/Characters");
  ShopItemListItem* dodu = RowNamed("Shop Canvas/Lists/Characters/View/Rows", "Dodu");
  ASSERT_NE(dodu, nullptr);
  TapObject(dodu->buyButton->sceneObject());
  ASSERT_TRUE(Shown(kShopGetHalos));
  EXPECT_EQ(TextAt("Shop Canvas/Get Halos/Window/Message"),
            "Not enough gems\n12 more gems needed. Complete challenges to earn gems!");
  Tap("Shop Canvas/Get Halos/Window/OK");

  player->SetCoins(SecureIntValue(1000));
  Tap("Shop Canvas/Tabs/PowerUps");
  magnet = RowNamed(kShopRows, "Magnet");
  ASSERT_NE(magnet, nullptr);
  TapObject(magnet->buyButton->sceneObject());
  EXPECT_FALSE(Shown(kShopGetHalos));
  EXPECT_EQ(player->coins().GetValue(), 550);
  EXPECT_EQ(magnet->countText->text, "X1");
  ASSERT_TRUE(Shown("Shop Canvas/Notice"));
  EXPECT_EQ(TextAt("Shop Canvas/Notice/Message"), "Bought Magnet! You have 1.");
  engine.StepFrames(180, kFrame);
  EXPECT_FALSE(Shown("Shop Canvas/Notice")) << "the notice goes by itself";
}

TEST_F(ScreensTest, AnOwnedThemeShowsNoPrice) {
  OpenShopFromLoadout();
  Tap("Shop Canvas/Tabs/Themes");
  ShopItemListItem* canyon = RowNamed("Shop Canvas/Lists/Themes/View/Rows", "The Great Canyon");
  ASSERT_NE(canyon, nullptr);
  EXPECT_EQ(canyon->Label(), "Owned");
  EXPECT_FALSE(canyon->priceText->transform().parent()->sceneObject().activeSelf());
  EXPECT_FALSE(canyon->premiumText->transform().parent()->sceneObject().activeSelf());
  ShopItemListItem* falls = RowNamed("Shop Canvas/Lists/Themes/View/Rows", "Frozen Falls");
  ASSERT_NE(falls, nullptr);
  EXPECT_TRUE(falls->priceText->sceneObject().activeInHierarchy()) << "what is for sale keeps its price";
}

TEST_F(ScreensTest, TheWardrobesPremiumOfferSaysGemsAreMissing) {
  player->SetPremium(SecureIntValue(3));
  Tap("Loadout Canvas/Wardrobe");
  engine.StepFrames(30, kFrame);
  Tap("Loadout Canvas/Room/Character Strip/Next Character");
  engine.StepFrames(60, kFrame);
  ASSERT_EQ(TextAt("Loadout Canvas/Room/Character Offer/Price"), "12") << "Dodu's price in gems";
  Tap("Loadout Canvas/Room/Character Offer");
  ASSERT_TRUE(Shown("Loadout Canvas/Get Halos"));
  EXPECT_EQ(TextAt("Loadout Canvas/Get Halos/Text"),
            "Not enough gems\n9 more gems needed. Complete challenges to earn gems!");
}

TEST_F(ScreensTest, AWardrobePurchaseSaysWhatWasBoughtAndMarksItInUse) {
  player->SetCoins(SecureIntValue(5000));
  player->SetPremium(SecureIntValue(50));
  Tap("Loadout Canvas/Wardrobe");
  engine.StepFrames(30, kFrame);
  Tap("Loadout Canvas/Room/Character Strip/Next Character");
  engine.StepFrames(60, kFrame);
  ASSERT_EQ(TextAt("Loadout Canvas/Room/Character Offer/Price"), "12") << "Dodu's price in gems";
  EXPECT_FALSE(Shown("Loadout Canvas/Notice"));

  Tap("Loadout Canvas/Room/Character Offer");
  EXPECT_EQ(player->premium().GetValue(), 38);
  ASSERT_TRUE(Shown("Loadout Canvas/Notice")) << "a purchase must show that it happened";
  EXPECT_EQ(TextAt("Loadout Canvas/Notice/Message"), "Bought Dodu!");
  EXPECT_EQ(TextAt("Loadout Canvas/Room/Character Offer/Price"), "Selected");
  const auto* loadout = engine::SceneObject::Find("States/Loadout")->GetComponent<LoadOutStateDive>();
  const ShopCharacterSelector* dodu = loadout->charSelectorItems.at(1).get();
  ASSERT_NE(dodu, nullptr);
  EXPECT_EQ(dodu->Marker->sprite, dodu->markerSprites[2]) << "the strip marks the bought character in use";
  engine.StepFrames(150, kFrame);
  EXPECT_FALSE(Shown("Loadout Canvas/Notice")) << "the notice goes by itself";

  // An accessory is bought for one character, and the notice says for which.
  ASSERT_FALSE(loadout->OwnedAccessories().empty()) << "some accessory fits Dodu";
  const int key = loadout->OwnedAccessories().front();
  const auto& accessories =
      *RuraDARizoravor::Data::DataManager::Instance()->AccessoriesDatabase()->DictionaryInt();
  const std::string hat = accessories.at(key)->accessoryName;
  Tap("Loadout Canvas/Room/Accessory Strip/Next Accessory");
  engine.StepFrames(30, kFrame);
  ASSERT_EQ(player->usedAccessory(), key);
  Tap("Loadout Canvas/Room/Accessory Offer");
  ASSERT_TRUE(Shown("Loadout Canvas/Notice"));
  EXPECT_EQ(TextAt("Loadout Canvas/Notice/Message"), "Bought " + hat + " for Dodu!");
  EXPECT_EQ(TextAt("Loadout Canvas/Room/Accessory Offer/Price"), "Selected");
}

TEST_F(ScreensTest, TheWardrobesAccessoryOfferSaysTheCharacterComesFirst) {
  player->SetCoins(SecureIntValue(5000));
  player->SetPremium(SecureIntValue(50));
  constexpr const char* kOffer = "Loadout Canvas/Room/Accessory Offer";
  const std::string price = std::string(kOffer) + "/Price";
  const auto offerActs = [&] {
    return engine::SceneObject::Find(kOffer)->GetComponent<engine::Button>()->interactable();
  };
  Tap("Loadout Canvas/Wardrobe");
  engine.StepFrames(30, kFrame);
  Tap("Loadout Canvas/Room/Character Strip/Next Character");
  engine.StepFrames(60, kFrame);
  ASSERT_EQ(TextAt("Loadout Canvas/Room/Character Offer/Price"), "12") << "Dodu is for sale";

  // A character for sale shows no accessories: the button stays inert and says what comes first.
  EXPECT_EQ(TextAt(price), "Buy this character first");
  EXPECT_FALSE(offerActs());
  Tap(kOffer);
  EXPECT_EQ(player->coins().GetValue(), 5000) << "nothing is bought through an inert button";
  EXPECT_EQ(player->premium().GetValue(), 50);

  // Bought, the character is confirmed and wears no accessory.
  Tap("Loadout Canvas/Room/Character Offer");
  ASSERT_EQ(player->premium().GetValue(), 38);
  EXPECT_EQ(TextAt(price), "Selected");

  // Back on the owned first character, which is no longer the confirmed one.
  Tap("Loadout Canvas/Room/Character Strip/Previous Character");
  engine.StepFrames(60, kFrame);
  EXPECT_EQ(TextAt(price), "Select this character first");
  EXPECT_FALSE(offerActs());
}

TEST_F(ScreensTest, TheWardrobesShortfallOffersTheHalosAdvertOnlyWhenHalosAreMissing) {
  player->SetCoins(SecureIntValue(10));
  player->SetPremium(SecureIntValue(3));
  const std::string window = "Loadout Canvas/Get Halos";
  const auto* advert = engine::SceneObject::Find("States/Loadout")
                           ->GetComponent<LoadOutStateDive>()
                           ->getHalosMessage->GetComponentInChildren<AdsHandler>(true);
  ASSERT_NE(advert, nullptr);
  ASSERT_FALSE(advert->isPremium) << "this window's advert pays halos";
  const auto centreX = [](const std::string& path) {
    return engine::SceneObject::Find(path)->GetComponent<engine::UiRect>()->ScreenRectangle().center().x;
  };
  Tap("Loadout Canvas/Wardrobe");
  engine.StepFrames(30, kFrame);

  struct Case {
    const char* price;  // of the character two taps of "Next" show
    bool advertOffered;
  };
  // Dodu asks for gems, Vo Riva for halos; each shortfall decides again, both ways.
  const Case cases[] = {{"12", false}, {"700", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    Tap("Loadout Canvas/Room/Character Strip/Next Character");
    engine.StepFrames(60, kFrame);
    ASSERT_EQ(TextAt("Loadout Canvas/Room/Character Offer/Price"), c.price);
    Tap("Loadout Canvas/Room/Character Offer");
    ASSERT_TRUE(Shown(window));
    EXPECT_EQ(Shown(window + "/Advert"), c.advertOffered);
    if (c.advertOffered) {
      EXPECT_EQ(TextAt(window + "/Advert/Label"),
                "Watch an advert\n+" + std::to_string(advert->rewardedCoinsCount) + " halos");
      EXPECT_LT(centreX(window + "/Close"), centreX(window)) << "OK beside the advert";
    } else {
      EXPECT_NEAR(centreX(window + "/Close"), centreX(window), 1.0f) << "OK alone stands in the middle";
    }
    if (!c.advertOffered) Tap(window + "/Close");
  }

  // Shown again after being hidden, the advert is ready to play and pays what it says.
  const int shows = engine::Advertisement::Get().showCount();
  Tap(window + "/Advert");
  ASSERT_EQ(engine::Advertisement::Get().showCount(), shows + 1) << "the tap played no advert";
  ASSERT_TRUE(StepUntil([] { return !engine::Advertisement::Get().isShowing(); }, 600));
  engine.Step(kFrame);
  EXPECT_EQ(player->coins().GetValue(), 10 + advert->rewardedCoinsCount);
}

// Challenge rows, by slot from the top: a challenge's description, or "offer" for the slot that
// offers a new challenge.
std::vector<std::string> Slots(const ChallengeUI& popup) {
  std::vector<std::pair<float, std::string>> found;
  for (const auto& child : popup.challengePlace->children()) {
    if (child->IsDestroyPending() || !child->activeSelf()) continue;
    const float top = child->GetComponent<engine::UiRect>()->ScreenRectangle().max.y;
    const auto* row = child->GetComponent<ChallengeEntry>();
    found.push_back({top, row ? row->descText->text : "offer"});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> slots;
  for (const auto& [top, text] : found) slots.push_back(text);
  return slots;
}

ChallengeEntry* RowAt(const ChallengeUI& popup, const std::string& description) {
  for (const auto& child : popup.challengePlace->children())
    if (auto* row = child->IsDestroyPending() ? nullptr : child->GetComponent<ChallengeEntry>())
      if (row->descText->text == description) return row;
  return nullptr;
}

TEST_F(ScreensTest, ClaimingAChallengeLeavesTheOtherRowsWhereTheyWere) {
  const auto challenge = [](ChallengeType type, float max, float progress) {
    std::unique_ptr<ChallengesBaseDive> made = ChallengesBaseDive::GetNewChallengeFromType(type);
    made->max = max;
    made->progress = progress;
    return made;
  };
  player->challenges().clear();
  player->challenges().push_back(challenge(ChallengeType::SINGLE_DIVE, 500, 10));
  player->challenges().push_back(challenge(ChallengeType::PICKUP, 200, 250));
  player->challenges().push_back(challenge(ChallengeType::MULTIPLIER, 3, 1));
  const std::string dive = player->challenges()[0]->GetChallengeDesc();
  const std::string pickup = player->challenges()[1]->GetChallengeDesc();
  const std::string multiplier = player->challenges()[2]->GetChallengeDesc();

  Tap("Loadout Canvas/Challenges Button");
  auto* popup = engine::SceneObject::Find("Loadout Canvas/Challenges")->GetComponent<ChallengeUI>();
  engine.Step(kFrame);
  ASSERT_EQ(Slots(*popup), (std::vector<std::string>{dive, pickup, multiplier}));

  // From three to two: the offer of a new challenge takes the claimed row's place.
  TapObject(RowAt(*popup, pickup)->claimButton->sceneObject());
  engine.Step(kFrame);
  EXPECT_EQ(Slots(*popup), (std::vector<std::string>{dive, "offer", multiplier}));

  // From two, topped up to two: the new challenge takes the claimed row's place.
  player->challenges()[1]->progress = 3;  // the multiplier is complete now
  popup->Open();
  engine.Step(kFrame);
  ASSERT_EQ(Slots(*popup), (std::vector<std::string>{dive, "offer", multiplier}));
  TapObject(RowAt(*popup, multiplier)->claimButton->sceneObject());
  engine.Step(kFrame);
  const std::vector<std::string> after = Slots(*popup);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], dive);
  EXPECT_EQ(after[1], "offer");
  ASSERT_EQ(player->challenges().size(), 2u);
  EXPECT_EQ(after[2], player->challenges()[1]->GetChallengeDesc()) << "a new challenge takes the claimed row";
}

}  // namespace
