// What the shipped content wires up, played through the shipped game: every moment of a run that
// should be heard starts its clip on an audio source routed to the effects, a hit pulses the camera
// only while the player wants camera shake, the device layout comes from the settings manager on
// every screen shape, the "not enough halos" window's advert pays, the shop's themes tab behaves
// like every other tab, and the game signs in to the games service once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/services/advertisement.h"
#include "engine/services/games_service.h"
#include "game/character/camera_animator.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/framework/settings_manager.h"
#include "game/menu/load_out_state_dive.h"
#include "game/menu/menu_popup.h"
#include "game/powerups/consumable_database.h"
#include "game/run/level_manager_dive.h"
#include "game/services/player_settings.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_ui_dive.h"
#include "shipped_dive_fixture.h"
#include "shipped_game_fixture.h"
#include "sound_probes.h"

namespace {

using RuraDARizoravor::System::SettingsManager;

class ShippedWiringTest : public ShippedDiveTest {
 protected:
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
  }

  // Frames until the clip sounds on the source, at most half a second.
  bool Hears(const engine::AudioSource* source, const std::string& clip) {
    return StepUntil([&] { return Sounding(source, clip); }, 30);
  }
};

TEST_F(ShippedWiringTest, EveryMomentOfARunThatShouldBeHeardStartsItsClip) {
  StartDive();
  engine::AudioSource* diver = collider->audio();
  ASSERT_NE(diver, nullptr) << "the character model has no audio source";
  engine::AudioSource* slowMotion = SourceOn("Time");
  engine::AudioSource* state = SourceOn("States/Game");
  for (const engine::AudioSource* source : {diver, slowMotion, state}) {
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->outputAudioMixerGroup) << source->sceneObject().Path() << " is not routed to a group";
    EXPECT_EQ(source->outputAudioMixerGroup->AssetName(), "Main/SFX") << source->sceneObject().Path();
  }

  PutOnDiver("Coin");
  EXPECT_TRUE(Hears(diver, "coin")) << "a halo";
  Seconds(1.0f);
  run->poolDictionary.at(LevelManagerDive::k_PremiumCoinPool).Get(Diver(), nullptr);
  EXPECT_TRUE(Hears(diver, "premium_coin")) << "a premium coin";
  Seconds(1.0f);

  run->powerUpsPoolDictionary.at(ConsumableType::COIN_MAG).Get(Diver(), nullptr);
  EXPECT_TRUE(Hears(diver, "powerup_pickup")) << "a power-up taken";
  EXPECT_TRUE(Sounding(diver, "powerup_use")) << "a power-up taken is used at once";
  Seconds(1.0f);
  controller->inventory = ConsumableDatabase::GetConsumbale(ConsumableType::SCORE_MULTIPLAYER);
  controller->UseInventory();
  EXPECT_TRUE(Hears(diver, "powerup_use")) << "the held power-up used";
  EXPECT_FALSE(Sounding(diver, "powerup_pickup")) << "using the held power-up is no pickup";
  Seconds(1.0f);

  const std::string hit = controller->character->hitSound ? controller->character->hitSound->AssetName() : "";
  const std::string death =
      controller->character->deathSound ? controller->character->deathSound->AssetName() : "";
  ASSERT_FALSE(hit.empty());
  ASSERT_FALSE(death.empty());
  // The opening parts meet the diver within seconds: let a hit of their own wear off first.
  ASSERT_TRUE(StepUntil([&] { return !collider->IsInvincible(); }, 600));
  controller->SetCurrentLife(3);
  PutOnDiver("Bird");
  EXPECT_TRUE(Hears(diver, hit)) << "a hit";
  EXPECT_TRUE(Sounding(slowMotion, "slow_motion")) << "the hit's slow motion";
  ASSERT_TRUE(StepUntil([&] { return !collider->IsInvincible(); }, 600));
  Seconds(1.0f);

  PlayerDataDive::Instance()->SetPremium(SecureIntValue(5));
  controller->SetCurrentLife(1);
  PutOnDiver("Bird");
  EXPECT_TRUE(Hears(diver, death)) << "the death";
  EXPECT_TRUE(Sounding(slowMotion, "slow_motion")) << "the death's slow motion";
  const std::string buy = "Run Canvas/Second Chance/Window/Premium For Life";
  ASSERT_TRUE(StepUntil(
      [&] { return engine::SceneObject::Find(buy) && engine::SceneObject::Find(buy)->activeInHierarchy(); },
      240));
  EXPECT_FALSE(Sounding(state, "second_chance")) << "nothing taken yet";
  Tap(buy);
  EXPECT_TRUE(Hears(state, "second_chance")) << "the second chance";
}

class CameraShakeTest : public ShippedWiringTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraShakeTest, AHitPulsesTheCameraOnlyWithCameraShakeOn) {
  const bool shake = GetParam();
  PlayerSettings::Current().cameraShake = shake;
  StartDive();
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const float base = camera->orthographicSize;
  PutOnDiver("Bird");
  float moved = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    engine.Step(kFrame);
    moved = std::max(moved, std::abs(camera->orthographicSize - base));
  }
  if (shake) {
    EXPECT_GT(moved, 0.5f) << "the hit did not pulse the camera";
  } else {
    EXPECT_EQ(moved, 0.0f) << "the camera moved with camera shake off";
  }
  Seconds(1.5f);  // slow motion stretches the pulse: it is over by now and has settled
  EXPECT_FLOAT_EQ(camera->orthographicSize, base);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CameraShakeTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? std::string("On") : std::string("Off");
});

struct Screen {
  const char* name;
  int width, height;
  float cameraSize, controllerY;
};

class DeviceLayoutTest : public ShippedWiringTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(DeviceLayoutTest, TheRunTakesItsLayoutFromTheSettingsManager) {
  const Screen screen = GetParam();
  engine::Application::SetScreenSize(screen.width, screen.height);
  BootToLoadout();
  const SettingsManager* settings = SettingsManager::Instance();
  ASSERT_NE(settings, nullptr) << "no settings manager in the shipped scenes";
  EXPECT_FLOAT_EQ(settings->CameraOrtoSize(), screen.cameraSize);
  EXPECT_FLOAT_EQ(settings->CharacterControllerPosY(), screen.controllerY);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, SettingsManager::defCameraOrtoSize)
      << "the loadout is the same everywhere";
  auto* pulse = camera->GetComponent<RuraDARizoravor::CameraAnimator>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_FLOAT_EQ(pulse->initOrtographicSize, screen.cameraSize);

  // The settings manager lives with the main scene, through the shop laid over it.
  Tap("Loadout Canvas/Shop");
  ASSERT_TRUE(StepUntil([] { return engine::SceneObject::Find("Shop Canvas") != nullptr; }, 300));
  Tap("Shop Canvas/Close");
  ASSERT_TRUE(StepUntil([] { return engine::SceneObject::Find("Shop Canvas") == nullptr; }, 300));
  EXPECT_EQ(SettingsManager::Instance(), settings);

  StartRun();
  CharacterControllerDive* diver = LevelManagerDive::Instance()->characterController.get();
  EXPECT_FLOAT_EQ(camera->orthographicSize, screen.cameraSize);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(diver->transform().position().y, screen.controllerY);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DeviceLayoutTest,
                         ::testing::Values(Screen{"Phone9x16", 540, 960, 24.8f, 36.0f},
                                           Screen{"Tall9x19_5", 540, 1170, 29.0f, 44.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedWiringTest, APlayerShortOfHalosCanWatchAnAdvertForThem) {
  BootToLoadout();
  PlayerDataDive* data = PlayerDataDive::Instance();
  data->SetCoins(SecureIntValue(10));
  engine::SceneObject* window =
      engine::SceneObject::Find("States/Loadout")->GetComponent<LoadOutStateDive>()->getHalosMessage.get();
  ASSERT_NE(window, nullptr);
  window->GetComponent<MenuPopup>()->Open();
  engine.Step(kFrame);
  const int shown = engine::Advertisement::Get().showCount();
  Tap("Loadout Canvas/Get Halos/Advert");
  EXPECT_EQ(engine::Advertisement::Get().showCount(), shown + 1) << "the tap played no advert";
  ASSERT_TRUE(StepUntil([] { return !engine::Advertisement::Get().isShowing(); }, 600));
  engine.Step(kFrame);
  EXPECT_EQ(data->coins().GetValue(), 210);
  EXPECT_FALSE(window->activeInHierarchy()) << "the window stays over the paid purse";
  PlayerDataDive::DestroyInstance();
  PlayerDataDive::Create();
  EXPECT_EQ(PlayerDataDive::Instance()->coins().GetValue(), 210) << "saved";
}

TEST_F(ShippedWiringTest, TheShopsThemesTabIsChosenLikeEveryTabAndGivesTheOneBeforeBack) {
  BootToLoadout();
  Tap("Loadout Canvas/Shop");
  ASSERT_TRUE(StepUntil([] { return engine::SceneObject::Find("Shop Canvas/Tabs/Themes") != nullptr; }, 300));
  engine.Step(kFrame);
  auto* shop = engine::SceneObject::Find("Shop Canvas")->GetComponent<ShopUIDive>();
  auto tab = [](const char* name) {
    return engine::SceneObject::Find(std::string("Shop Canvas/Tabs/") + name)->GetComponent<engine::Button>();
  };
  ASSERT_FALSE(tab("PowerUps")->interactable());

  Tap("Shop Canvas/Tabs/Themes");
  EXPECT_EQ(shop->openList(), shop->themeList.get());
  EXPECT_FALSE(tab("Themes")->interactable()) << "the themes tab does not show itself chosen";
  EXPECT_TRUE(tab("PowerUps")->interactable()) << "the tab before stays disabled";

  Tap("Shop Canvas/Tabs/PowerUps");
  EXPECT_EQ(shop->openList(), shop->itemList.get()) << "the tap on the tab before did nothing";
  EXPECT_TRUE(tab("Themes")->interactable());
  EXPECT_FALSE(tab("PowerUps")->interactable());
}

TEST_F(ShippedWiringTest, TheGameSignsInToTheGamesServiceOnce) {
  BootToLoadout();
  engine::GamesService& games = engine::GamesService::Get();
  ASSERT_TRUE(StepUntil([&games] { return games.IsAuthenticated(); }, 120));
  Seconds(2.0f);
  EXPECT_EQ(games.signInRequests(), 1);
}

}  // namespace
