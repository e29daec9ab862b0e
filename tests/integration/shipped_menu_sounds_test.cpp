// What the shipped game lets a player hear besides the dive's own moments, played through its
// input: every button pressed clicks and one that closes or goes back sounds its own way, on the
// interface group under the effects volume; a purchase and a refused one in the wardrobe and the
// shop; a rank gained and a challenge completed in a run; and the birds and snakes that pass
// through the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_manager.h"
#include "game/challenges/challenges_base_dive.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/data/secure_int_value.h"
#include "game/powerups/consumable.h"
#include "game/run/level_manager_dive.h"
#include "game/shop/shop.h"
#include "game/shop/shop_button.h"
#include "game/shop/shop_item_list_dive.h"
#include "game/shop/shop_ui_dive.h"
#include "shipped_dive_fixture.h"
#include "shipped_game_fixture.h"
#include "sound_probes.h"
#include "support/run_state.h"

namespace {

constexpr const char* kInterface = "SoundManager/Interface";
constexpr const char* kCharacterOffer = "Loadout Canvas/Room/Character Offer";
constexpr const char* kNextCharacter = "Loadout Canvas/Room/Character Strip/Next Character";

class ShippedMenuSoundsTest : public ShippedDiveTest {
 protected:
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
  }

  // Taps the button once it shows, after the sounds of the tap before have ended.
  void TapWhenShown(const std::string& path) {
    ASSERT_TRUE(StepUntil([&] { return Shown(path); }, 300)) << path;
    Seconds(0.5f);
    ASSERT_NE(ui(), nullptr) << "no interface source beside the sound manager";
    ASSERT_FALSE(ui()->isPlaying()) << "still sounding before " << path;
    Tap(path);
  }

  engine::AudioSource* ui() const { return SourceOn(kInterface); }
};

TEST_F(ShippedMenuSoundsTest, EveryButtonPressedClicksAndClosingOrGoingBackSoundsBack) {
  BootToLoadout();
  engine::AudioSource* ui = this->ui();
  ASSERT_NE(ui, nullptr) << "no interface source beside the sound manager";
  ASSERT_TRUE(ui->outputAudioMixerGroup) << "the interface source is not routed";
  EXPECT_EQ(ui->outputAudioMixerGroup->AssetName(), "Main/Interface");

  struct Press {
    const char* button;
    const char* sound;
  };
  for (const Press& press : {
           Press{"Loadout Canvas/Top Bar/Settings", "button_click"},
           Press{"Loadout Canvas/Settings Popup/Window/Cancel", "button_back"},
           Press{"Loadout Canvas/Challenges Button", "button_click"},
           Press{"Loadout Canvas/Challenges/Window/Close", "button_back"},
           Press{"Loadout Canvas/Shop", "button_click"},
           Press{"Shop Canvas/Tabs/Themes", "button_click"},
           Press{"Shop Canvas/Close", "button_back"},
       }) {
    SCOPED_TRACE(press.button);
    TapWhenShown(press.button);
    EXPECT_TRUE(Sounding(ui, press.sound));
    const std::string other = std::string(press.sound) == "button_click" ? "button_back" : "button_click";
    EXPECT_FALSE(Sounding(ui, other));
  }
}

TEST_F(ShippedMenuSoundsTest, AButtonThatIsNotInteractableStaysSilent) {
  BootToLoadout();
  TapWhenShown("Loadout Canvas/Shop");
  ASSERT_TRUE(StepUntil([] { return engine::SceneObject::Find("Shop Canvas") != nullptr; }, 300));
  const auto* tab = engine::SceneObject::Find("Shop Canvas/Tabs/PowerUps")->GetComponent<engine::Button>();
  ASSERT_TRUE(StepUntil([tab] { return !tab->interactable(); }, 60)) << "the open list's tab is chosen";
  TapWhenShown("Shop Canvas/Tabs/PowerUps");
  EXPECT_FALSE(ui()->isPlaying());
}

TEST_F(ShippedMenuSoundsTest, InterfaceSoundsFollowTheEffectsVolume) {
  BootToLoadout();
  ASSERT_NE(ui(), nullptr);
  const float loud = ui()->EffectiveVolume();
  ASSERT_GT(loud, 0.0f);
  ASSERT_TRUE(SoundManager::Instance()->mixer->SetFloat(SoundManager::k_MasterSFXVolumeName, -70.0f));
  EXPECT_LT(ui()->EffectiveVolume(), loud * 0.001f);
}

TEST_F(ShippedMenuSoundsTest, TheWardrobeSoundsAPurchaseAndARefusedOne) {
  BootToLoadout();
  PlayerDataDive* player = PlayerDataDive::Instance();
  player->characters() = {"Ad"};
  player->SetCoins(SecureIntValue(0));
  player->SetPremium(SecureIntValue(30));
  const ShopButton* offer =
      engine::SceneObject::Find("Character Room")->GetComponent<Shop>()->buySelectCharacter.get();
  ASSERT_NE(offer, nullptr);
  const auto caption = [offer] { return offer->priceText->text; };

  TapWhenShown("Loadout Canvas/Wardrobe");
  TapWhenShown(kNextCharacter);  // Dodu, 12 premium coins
  ASSERT_TRUE(StepUntil([&] { return caption() == "12"; }, 120)) << caption();
  TapWhenShown(kCharacterOffer);
  ASSERT_EQ(player->premium().GetValue(), 18) << "not bought";
  EXPECT_TRUE(Sounding(ui(), "purchase"));
  EXPECT_FALSE(Sounding(ui(), "purchase_refused"));

  TapWhenShown(kNextCharacter);  // Vo Riva, 700 halos, with none
  ASSERT_TRUE(StepUntil([&] { return caption() == "700"; }, 120)) << caption();
  TapWhenShown(kCharacterOffer);
  EXPECT_TRUE(Shown("Loadout Canvas/Get Halos")) << "the refusal shows the get-halos window";
  EXPECT_TRUE(Sounding(ui(), "purchase_refused"));
  EXPECT_FALSE(Sounding(ui(), "purchase"));
}

TEST_F(ShippedMenuSoundsTest, TheShopSoundsAPurchaseAndOneThePurseNoLongerPays) {
  BootToLoadout();
  PlayerDataDive* player = PlayerDataDive::Instance();
  player->SetCoins(SecureIntValue(100000));
  TapWhenShown("Loadout Canvas/Shop");
  ASSERT_TRUE(StepUntil([] { return engine::SceneObject::Find("Shop Canvas") != nullptr; }, 300));
  engine.Step(kFrame);
  const ShopItemListDive* list =
      engine::SceneObject::Find("Shop Canvas")->GetComponent<ShopUIDive>()->itemList.get();
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->rows().empty());
  const std::string buy = list->rows().front()->buyButton->sceneObject().Path();
  ASSERT_EQ(engine::SceneObject::Find(buy), &list->rows().front()->buyButton->sceneObject());

  TapWhenShown(buy);
  const int afterPurchase = player->coins().GetValue();
  ASSERT_LT(afterPurchase, 100000) << "not bought";
  EXPECT_TRUE(Sounding(ui(), "purchase"));
  EXPECT_FALSE(Sounding(ui(), "purchase_refused"));

  // The row judged the purse when it was drawn; a purse emptied since cannot pay.
  player->SetCoins(SecureIntValue(0));
  TapWhenShown(buy);
  EXPECT_EQ(player->coins().GetValue(), 0);
  EXPECT_TRUE(Sounding(ui(), "purchase_refused"));
  EXPECT_FALSE(Sounding(ui(), "purchase"));
}

// The same fixture, for the sounds heard during a dive.
class ShippedRunSoundsTest : public ShippedMenuSoundsTest {};

TEST_F(ShippedRunSoundsTest, ARankGainedInARunIsHeard) {
  StartDive();
  PlayerDataDive* player = PlayerDataDive::Instance();
  ASSERT_EQ(player->rank(), 0);
  Seconds(0.5f);
  EXPECT_FALSE(Sounding(ui(), "rank_up"));
  test::RunState(*run).m_TotalWorldDistance = 300.5f;
  ASSERT_TRUE(StepUntil([player] { return player->rank() == 1; }, 5));
  EXPECT_TRUE(Sounding(ui(), "rank_up"));
}

TEST_F(ShippedRunSoundsTest, AChallengeIsHeardOnceWhenItBecomesComplete) {
  BootToLoadout();
  PlayerDataDive* player = PlayerDataDive::Instance();
  auto pickup = ChallengesBaseDive::GetNewChallengeFromType(ChallengeType::PICKUP);
  pickup->max = 200.0f;
  pickup->progress = 198.0f;
  pickup->reward = 1;
  player->challenges().clear();
  player->challenges().push_back(std::move(pickup));
  StartRun();
  run = LevelManagerDive::Instance();
  const ChallengesBaseDive& challenge = *player->challenges().front();
  Seconds(0.5f);

  const auto halo = [this] { run->poolDictionary.at("Coin").Get(Diver(), nullptr); };
  halo();  // 199 of 200
  ASSERT_TRUE(StepUntil([&] { return challenge.progress >= 199.0f; }, 30));
  EXPECT_FALSE(challenge.isComplete());
  EXPECT_FALSE(Sounding(ui(), "challenge_complete"));
  Seconds(0.5f);
  halo();  // 200 of 200
  ASSERT_TRUE(StepUntil([&] { return challenge.isComplete(); }, 30));
  EXPECT_TRUE(Sounding(ui(), "challenge_complete"));

  ASSERT_TRUE(StepUntil([&] { return !Sounding(ui(), "challenge_complete"); }, 180));
  halo();  // complete already: nothing new to hear
  ASSERT_TRUE(StepUntil([&] { return challenge.progress >= 201.0f; }, 30));
  Seconds(0.2f);
  EXPECT_FALSE(Sounding(ui(), "challenge_complete"));
}

TEST_F(ShippedRunSoundsTest, ABirdIsHeardWhileItCrossesTheViewAndNoLongerOnceItGoes) {
  StartDive();
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const auto inView = [camera](const engine::SceneObject& o) {
    const engine::Vec3 p = camera->WorldToViewportPoint(o.transform().position());
    return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
  };
  // Well below the diver, out of its way, setting out from beyond the side it flies away from.
  const engine::Vec3 lane = Diver() - engine::Vec3(0.0f, 12.0f, 0.0f);
  // A bird drawn flipped flies to the left.
  const auto setOut = [&](engine::SceneObject& bird) {
    const float heading = bird.GetComponent<engine::SpriteRenderer>()->flipX ? -1.0f : 1.0f;
    bird.transform().SetPosition(lane - engine::Vec3(20.0f * heading, 0.0f, 0.0f));
  };
  engine::SceneObject* bird = run->poolDictionary.at("Bird").Get(lane, nullptr);
  ASSERT_NE(bird, nullptr);
  auto* source = bird->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  setOut(*bird);
  ASSERT_FALSE(inView(*bird));
  engine.Step(kFrame);
  EXPECT_FALSE(Sounding(source, "obstacle_moving")) << "heard before it shows";

  ASSERT_TRUE(StepUntil([&] { return inView(*bird); }, 180));
  engine.Step(kFrame);
  EXPECT_TRUE(Sounding(source, "obstacle_moving"));
  EXPECT_TRUE(source->loop) << "a bird sounds for as long as it crosses";
  Seconds(1.0f);
  EXPECT_TRUE(Sounding(source, "obstacle_moving")) << "still crossing";

  ASSERT_TRUE(StepUntil([&] { return !inView(*bird); }, 600));
  engine.Step(kFrame);
  EXPECT_FALSE(source->isPlaying()) << "heard after it left the view";
  Seconds(0.5f);
  EXPECT_FALSE(source->isPlaying());

  // Recycled while it sounds: silent at once.
  engine::SceneObject* next = run->poolDictionary.at("Bird").Get(lane, nullptr);
  setOut(*next);
  auto* nextSource = next->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(StepUntil([&] { return Sounding(nextSource, "obstacle_moving"); }, 180));
  next->SetActive(false);
  EXPECT_FALSE(nextSource->isPlaying());
}

TEST_F(ShippedRunSoundsTest, AStruckBirdIsHeardStrikingAndNoLongerFlying) {
  StartDive();
  engine::SceneObject* bird = run->poolDictionary.at("Bird").Get(Diver(), nullptr);
  ASSERT_NE(bird, nullptr);
  auto* source = bird->GetComponent<engine::AudioSource>();
  bool struck = false, flying = false;
  for (int frame = 0; frame < 90; ++frame) {
    engine.Step(kFrame);
    struck = struck || Sounding(source, "bird_hit");
    flying = flying || Sounding(source, "obstacle_moving");
  }
  EXPECT_TRUE(struck) << "the strike was not heard";
  EXPECT_FALSE(flying) << "the flight's sound came back over or after the strike";
}

TEST_F(ShippedRunSoundsTest, EverythingOfTheRunSoundsUnderTheEffectsVolume) {
  StartDive();
  ASSERT_FALSE(run->poolDictionary.empty());
  for (auto& [name, pool] : run->poolDictionary) {
    SCOPED_TRACE(name);
    engine::SceneObject* copy =
        pool.Get(engine::Vec3(1000.0f, 1000.0f, 0.0f), nullptr);  // far out of the way
    ASSERT_NE(copy, nullptr);
    for (const engine::AudioSource* source : copy->GetComponentsInChildren<engine::AudioSource>()) {
      SCOPED_TRACE(source->sceneObject().Path());
      ASSERT_TRUE(source->outputAudioMixerGroup) << "routed to no group: the volume settings miss it";
      EXPECT_EQ(source->outputAudioMixerGroup->Path(), "Master/SFX");
    }
    pool.Free(copy);
  }
}

TEST_F(ShippedRunSoundsTest, ARockSnakeHissesOnceAsItComesIntoView) {
  StartDive();
  engine::SceneObject* snake =
      run->poolDictionary.at("RockSnake").Get(Diver() - engine::Vec3(0.0f, 12.0f, 0.0f), nullptr);
  ASSERT_NE(snake, nullptr);
  auto* source = snake->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(StepUntil([&] { return Sounding(source, "snake_patrol"); }, 10));
  EXPECT_FALSE(source->loop);
  ASSERT_TRUE(StepUntil([&] { return !source->isPlaying(); }, 120)) << "the hiss does not end";
  Seconds(1.0f);
  EXPECT_FALSE(source->isPlaying()) << "hissed again in the same placement";
}

}  // namespace
