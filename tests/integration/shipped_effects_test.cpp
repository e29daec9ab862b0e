// The run's effects on the shipped game: streaks that show the speed, the bursts of collected
// halos, the flash of a hit and the theme's title card, each as the player's accessibility
// switches ask.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/character/hit_flash.h"
#include "game/character/speed_streaks.h"
#include "game/run/level_manager_dive.h"
#include "game/services/player_settings.h"
#include "game/states/theme_title_card.h"
#include "shipped_dive_fixture.h"
#include "shipped_game_fixture.h"

namespace {

class ShippedEffectsTest : public ShippedDiveTest {
 protected:
  void TearDown() override {
    PlayerSettings::Reset();
    ShippedGameTest::TearDown();
  }

  // A pickup of the level's pool put on the diver, and the frames until it has been collected.
  void Collect(const std::string& pool) {
    engine::SceneObject* o = run->poolDictionary.at(pool).Get(Diver(), nullptr);
    ASSERT_NE(o, nullptr) << pool;
    ASSERT_TRUE(StepUntil([o] { return !o->activeSelf(); }, 30)) << pool << " was not collected";
  }

  template <class T>
  static T* Find(const std::string& path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

TEST_F(ShippedEffectsTest, StreaksAppearOnlyOnceTheWorldMovesAndFollowItsSpeed) {
  engine::Random::InitState(7);
  BootToLoadout();
  auto* streaks = Find<SpeedStreaks>("Main Camera/Speed Streaks");
  ASSERT_NE(streaks, nullptr);
  engine.Step(kFrame);
  EXPECT_EQ(streaks->visibleStreaks(), 0) << "streaks in the menu";

  Tap("Loadout Canvas/Run");
  run = LevelManagerDive::Instance();
  ASSERT_TRUE(StepUntil([&] { return run->TimeToStart() >= 0.0f; }, 300));
  engine.Step(kFrame);
  EXPECT_EQ(streaks->visibleStreaks(), 0) << "streaks during the countdown";

  ASSERT_TRUE(StepUntil([&] { return run->IsMoving(); }, 600));
  engine.Step(kFrame);
  const int atStart = streaks->visibleStreaks();
  EXPECT_GT(atStart, 0) << "no streaks once the world moves";
  EXPECT_EQ(atStart, SpeedStreaks::VisibleCount(SpeedStreaks::Density(true, run->Speed(), run->SpeedRatio()),
                                                streaks->maxStreaks));

  run->StopMove();
  engine.Step(kFrame);
  EXPECT_EQ(streaks->visibleStreaks(), 0) << "streaks while the world stands still";
}

TEST_F(ShippedEffectsTest, AHaloAndAPremiumCoinEachBurstInTheirOwnEffect) {
  StartDive();
  engine::ParticleSystem* halo = collider->haloFX.get();
  engine::ParticleSystem* premium = collider->premiumHaloFX.get();
  ASSERT_NE(halo, nullptr);
  ASSERT_NE(premium, nullptr);
  ASSERT_NE(halo, premium);

  Collect("Coin");
  EXPECT_GT(halo->particleCount(), 0) << "a halo was taken without a burst";
  EXPECT_EQ(premium->particleCount(), 0) << "a plain halo burst as a premium coin";

  halo->Clear();
  Collect(LevelManagerDive::k_PremiumCoinPool);
  EXPECT_GT(premium->particleCount(), 0) << "a premium coin was taken without its burst";
  EXPECT_EQ(halo->particleCount(), 0) << "a premium coin burst as a plain halo";
  EXPECT_GT(premium->emission.burstCount, halo->emission.burstCount) << "the premium burst is the larger";
}

TEST_F(ShippedEffectsTest, ReducedFlashingHalvesTheBursts) {
  PlayerSettings::Current().reducedFlashing = true;
  StartDive();
  Collect("Coin");
  EXPECT_EQ(collider->haloFX->particleCount(),
            CharacterCollider::BurstSize(collider->haloFX->emission.burstCount, true));
  EXPECT_LT(collider->haloFX->particleCount(), collider->haloFX->emission.burstCount);
}

// Each flashing setting: the hit's flash over the view, its peak and how it begins.
class HitFlashSettingTest : public ShippedEffectsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HitFlashSettingTest, AHitFlashesTheViewAsTheSettingAsks) {
  const bool reduced = GetParam();
  PlayerSettings::Current().reducedFlashing = reduced;
  StartDive();
  HitFlash* flash = collider->hitFlash.get();
  ASSERT_NE(flash, nullptr);
  engine::Image* image = flash->image.get();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->raycastTarget) << "the flash would swallow the player's taps";
  EXPECT_FALSE(flash->isPlaying());

  const int lives = controller->CurrentLife();
  engine::SceneObject* bird = run->poolDictionary.at("Bird").Get(Diver(), nullptr);
  ASSERT_NE(bird, nullptr);
  ASSERT_TRUE(StepUntil([&] { return controller->CurrentLife() == lives - 1; }, 30));
  ASSERT_TRUE(flash->isPlaying()) << "a hit without a flash";
  const HitFlash::Look look = flash->LookFor(reduced);
  float peak = 0.0f;
  float firstFrame = image->enabled() ? image->color.a : 0.0f;
  for (int i = 0; i < 120 && flash->isPlaying(); ++i) {
    engine.Step(kFrame);
    if (image->enabled()) peak = std::max(peak, image->color.a);
  }
  EXPECT_FALSE(flash->isPlaying()) << "the flash did not end within two seconds";
  EXPECT_FALSE(image->enabled() && image->color.a > 0.0f) << "the flash stayed on the view";
  EXPECT_LE(peak, look.peakAlpha + 1e-4f);
  if (reduced) {
    EXPECT_LE(peak, 0.15f) << "reduced flashing still flashes hard";
    EXPECT_LT(firstFrame, look.peakAlpha) << "reduced flashing begins at once";
  } else {
    EXPECT_GE(firstFrame, 0.4f) << "the flash does not show at the hit";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, HitFlashSettingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

TEST_F(ShippedEffectsTest, TheThemeCardNamesTheThemeAsTheCountdownBeginsAndThenGoes) {
  engine::Random::InitState(7);
  BootToLoadout();
  Tap("Loadout Canvas/Run");
  run = LevelManagerDive::Instance();
  ASSERT_TRUE(StepUntil([&] { return run->TimeToStart() >= 0.0f; }, 300));
  engine.Step(kFrame);
  auto* card = Find<ThemeTitleCard>("Run Canvas/HUD/Theme Title");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->title.get(), nullptr);
  ASSERT_TRUE(card->isShowing()) << "no title card as the countdown begins";
  ASSERT_NE(run->CurrentTheme(), nullptr);
  EXPECT_EQ(card->title->text, run->CurrentTheme()->themeName);
  const ThemeCardLook& look = card->LookFor(run->CurrentTheme()->themeName);
  EXPECT_EQ(look.themeName, run->CurrentTheme()->themeName) << "the theme has no colours of its own";
  EXPECT_EQ(card->title->color.r, look.textColor.r);
  EXPECT_TRUE(card->title->enabled());

  ASSERT_TRUE(StepUntil([&] { return !card->isShowing(); }, 300)) << "the card never went";
  EXPECT_FALSE(card->title->enabled());
  EXPECT_FALSE(card->panel->enabled());
  EXPECT_FALSE(run->IsMoving()) << "the card outlasted the countdown";
}

}  // namespace
