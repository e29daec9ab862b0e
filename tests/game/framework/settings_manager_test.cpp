/*
 * Checks which layout the settings manager picks from the screen's aspect ratio, and that a second
 * manager gives way to the first. The screen size has to be set before the component is added,
 * because the layout is chosen then and kept. The ScreenSize member or local puts the process-wide
 * size back afterwards.
 */
#include "game/framework/settings_manager.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "screen_size.h"

using namespace engine;
using RuraDARizoravor::System::SettingsManager;

// A screen size and the layout expected for it. The cases below fill it by position, so the order
// of the fields matters.
struct LayoutCase {
  int width, height;
  float cameraY, orthoSize, controllerY, slotY, safeOffset;
  Vec2 lootTarget;
};

class SettingsManagerLayout : public ::testing::TestWithParam<LayoutCase> {
 protected:
  Engine engine;
  ScreenSize screen;
};

TEST_P(SettingsManagerLayout, AspectRatioChoosesTheLayout) {
  const LayoutCase& c = GetParam();
  screen.Set(c.width, c.height);
  auto* settings = SceneObject::Create("Settings")->AddComponent<SettingsManager>();

  EXPECT_EQ(SettingsManager::Instance(), settings);
  EXPECT_FLOAT_EQ(settings->ScreenAspectRatio(), static_cast<float>(c.width) / static_cast<float>(c.height));
  EXPECT_FLOAT_EQ(settings->CameraYPosition(), c.cameraY);
  EXPECT_FLOAT_EQ(settings->CameraOrtoSize(), c.orthoSize);
  EXPECT_FLOAT_EQ(settings->CharacterControllerPosY(), c.controllerY);
  EXPECT_FLOAT_EQ(settings->CharacterSlotPosY(), c.slotY);
  EXPECT_FLOAT_EQ(settings->UiSafeOffset(), c.safeOffset);
  EXPECT_EQ(settings->UiLootParticleTarget(), c.lootTarget);
}

// The ratio is width over height: 1080 / 2160 = 0.5 still gets the tall layout, as does 0.45,
// while 0.5625 and 0.75 get the other one.
INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsManagerLayout,
    ::testing::Values(LayoutCase{1080, 2160, 34, 29, 44, 45, 50, {8, 60.5f}},  // exactly 9:18
                      LayoutCase{1080, 2400, 34, 29, 44, 45, 50, {8, 60.5f}},
                      LayoutCase{1080, 1920, 27, 24.8f, 36, 37, 0, {8, 50}},  // 9:16
                      LayoutCase{1536, 2048, 27, 24.8f, 36, 37, 0, {8, 50}}));

TEST(SettingsManager, SecondManagerDestroysItselfAndTheFirstStays) {
  Engine engine;
  ScreenSize screen;
  screen.Set(1080, 2160);
  auto* first = SceneObject::Create("Settings")->AddComponent<SettingsManager>();
  screen.Set(1080, 1920);  // a later change of screen is not noticed
  Ref<SceneObject> second = SceneObject::Create("Again");
  second->AddComponent<SettingsManager>();
  engine.Step(0.02f);

  EXPECT_FALSE(second);
  EXPECT_EQ(SettingsManager::Instance(), first);
  // The tall layout's size; 24.8 would mean that the change of screen had reached the first
  // manager.
  EXPECT_FLOAT_EQ(first->CameraOrtoSize(), 29.0f);
}
