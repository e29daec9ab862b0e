/*
 * Checks the HUD icon of a running power-up: it shows the power-up's sprite and fills its bar with
 * the share of time that is left. A ticker advances the power-up each frame, and the icon then
 * reads it through linkedConsumable. The tests step the engine and compare the fill with 1 -
 * elapsed / duration.
 */
#include "game/powerups/powerup_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "timed_power_up.h"

using namespace engine;
using powerups_test::IdleController;
using powerups_test::PowerUpTicker;
using powerups_test::TimedPowerUp;

namespace {

// An icon linked to a running power-up of 10 s, ticked each frame before the icon looks at it.
class PowerupIconTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  PowerupIconTest() {
    SceneObject* powerUpObject = SceneObject::Create("Score2Multiplier");
    powerUp = powerUpObject->AddComponent<TimedPowerUp>();
    powerUp->duration = 10.0f;
    powerUp->icon = std::make_shared<Sprite>();
    powerUp->icon->name = "x2";
    ticker = powerUpObject->AddComponent<PowerUpTicker>();
    ticker->consumable = powerUp;
    ticker->controller = &controller;

    iconObject->SetActive(false);
    widget = iconObject->AddComponent<PowerupIcon>();
    widget->icon = iconObject->AddComponent<Image>();
    SceneObject* bar = SceneObject::Create("Bar");
    bar->transform().SetParent(&iconObject->transform(), false);
    widget->sliderImage = bar->AddComponent<Image>();
    widget->sliderImage->type = ImageType::Filled;
    widget->linkedConsumable = powerUp;
  }

  // The power-up is started before the icon is shown, so the icon finds it running in its first
  // frame.
  void Show() {
    powerUp->Started(controller);
    iconObject->SetActive(true);
  }
  float Bar() const { return widget->sliderImage->fillAmount(); }

  Engine engine;
  SceneObject* iconObject = SceneObject::Create("PowerupIcon");
  // Built from iconObject, which has to be declared above it because members are initialized in
  // the order of declaration.
  IdleController controller{*iconObject};
  TimedPowerUp* powerUp = nullptr;
  PowerUpTicker* ticker = nullptr;
  PowerupIcon* widget = nullptr;
};

TEST_F(PowerupIconTest, ShowsThePowerUpsIconFromItsFirstFrame) {
  Show();
  engine.Step(kFrame);
  EXPECT_EQ(widget->icon->sprite, powerUp->icon);
}

TEST_F(PowerupIconTest, TheBarDrainsWithTheTimeOfThePowerUp) {
  Show();
  engine.StepFrames(50, kFrame);  // 2.5 s
  // 2.5 s of 10 s are gone, which leaves 0.75.
  EXPECT_NEAR(Bar(), 0.75f, 1e-4f);
  engine.StepFrames(100, kFrame);  // 7.5 s
  EXPECT_NEAR(Bar(), 0.25f, 1e-4f);
  engine.StepFrames(50, kFrame);  // 10 s: the power-up is over
  EXPECT_FALSE(powerUp->active());
  EXPECT_NEAR(Bar(), 0.0f, 1e-4f);
}

TEST_F(PowerupIconTest, ASecondActivationFillsTheBarAgain) {
  Show();
  engine.StepFrames(100, kFrame);
  ASSERT_NEAR(Bar(), 0.5f, 1e-4f);
  powerUp->Started(controller);
  engine.Step(kFrame);
  // The restart sets the time back to zero and one frame of 0.05 s follows, so the bar reads 0.995
  // and not quite 1.
  EXPECT_NEAR(Bar(), 1.0f - kFrame / 10.0f, 1e-5f);
}

// The 2.5 s of real time shrink with the scale: at 0.5 the power-up ages 1.25 s, leaving 0.875,
// and at 0 the bar stays full.
struct TimeScaleCase {
  float timeScale;
  float bar;  // after 2.5 s of real time
};

class PowerupIconTimeScaleTest : public PowerupIconTest,
                                 public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(PowerupIconTimeScaleTest, SlowMotionAndPauseSlowOrStopTheBar) {
  Time::SetTimeScale(GetParam().timeScale);
  Show();
  engine.StepFrames(50, kFrame);
  EXPECT_NEAR(Bar(), GetParam().bar, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Scales, PowerupIconTimeScaleTest,
                         ::testing::Values(TimeScaleCase{1.0f, 0.75f}, TimeScaleCase{0.5f, 0.875f},
                                           TimeScaleCase{0.0f, 1.0f}));

TEST_F(PowerupIconTest, APowerUpWithoutDurationShowsAnEmptyBar) {
  // With a duration of 0 the share of time left would be a division by zero; the bar must read
  // exactly 0 instead.
  powerUp->duration = 0.0f;
  Show();
  engine.Step(kFrame);
  EXPECT_EQ(Bar(), 0.0f);
}

TEST_F(PowerupIconTest, AnIconWhosePowerUpIsGoneKeepsItsLastBar) {
  Show();
  engine.StepFrames(50, kFrame);
  DestroyImmediate(powerUp->sceneObject());
  engine.StepFrames(10, kFrame);
  // The link must notice that its target was destroyed and test as false. The bar then keeps the
  // 0.75 it had after 2.5 s.
  EXPECT_FALSE(widget->linkedConsumable);
  EXPECT_NEAR(Bar(), 0.75f, 1e-4f);
}

TEST_F(PowerupIconTest, HiddenTheIconGoesBackToItsOwnScale) {
  // The scale of 1.5 differs from both 1 and the popped 3, so finding it after the hide proves
  // that origScale was applied.
  widget->origScale = Vec3(1.5f);
  Show();
  engine.Step(kFrame);
  iconObject->transform().SetLocalScale(Vec3(3.0f));  // popped by an animation
  iconObject->SetActive(false);
  EXPECT_EQ(iconObject->transform().localScale(), Vec3(1.5f));
}

}  // namespace
