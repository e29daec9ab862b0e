/*
 * Checks how Settings sets the camera's size and the local positions of camera, controller and
 * slot, either from the settings manager's layout or from the fixed loadout values. The fixture
 * puts the three under one displaced parent and hands them to Settings; each test then applies a
 * layout and compares all of it, or checks that nothing moved.
 */
#include "game/framework/settings.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/framework/settings_manager.h"
#include "screen_size.h"

using namespace engine;
using RuraDARizoravor::System::Settings;
using RuraDARizoravor::System::SettingsManager;

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    screen.Set(1080, 2160);  // a tall screen, so the run's layout differs from the loadout's
    SceneObject* world = SceneObject::Create("World");
    // The offset makes world and local positions differ, so code that set world positions would
    // not pass ExpectLayout.
    world->transform().SetPosition({3, 100, 0});
    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().SetParent(&world->transform());
    // Starts away from x = 0, so the test sees that the layout centres the camera.
    camera->transform().SetLocalPosition({1, 1, -10});
    auto* controller = SceneObject::Create("Controller")->AddComponent<CharacterControllerDive>();
    controller->transform().SetParent(&world->transform());
    SceneObject* slot = SceneObject::Create("Slot");
    slot->transform().SetParent(&world->transform());
    slot->transform().SetLocalPosition({2, 2, 2});

    settings = SceneObject::Create("Settings")->AddComponent<Settings>();
    settings->mainCamera = camera;
    settings->characterController = controller;
    settings->characterSlot = slot;
  }

  // Besides the given heights this expects x to be 0 for all three, with z at -10 for the camera
  // and 0 for the others.
  void ExpectLayout(float orthoSize, float cameraY, float controllerY, float slotY) {
    EXPECT_FLOAT_EQ(settings->mainCamera->orthographicSize, orthoSize);
    EXPECT_EQ(settings->mainCamera->transform().localPosition(), Vec3(0, cameraY, -10));
    EXPECT_EQ(settings->characterController->transform().localPosition(), Vec3(0, controllerY, 0));
    EXPECT_EQ(settings->characterSlot->transform().localPosition(), Vec3(0, slotY, 0));
  }

  // Declared before the engine, so it is destroyed after it and the old size returns only once the
  // engine is gone.
  ScreenSize screen;
  Engine engine;
  LogCapture log;
  Settings* settings;
};

TEST_F(SettingsTest, GameSettingsTakeTheManagersLayout) {
  SceneObject::Create("Manager")->AddComponent<SettingsManager>();
  settings->ApplyGameSettings();
  ExpectLayout(29, 34, 44, 45);
}

TEST_F(SettingsTest, LoadoutSettingsAreFixedOnEveryScreen) {
  SceneObject::Create("Manager")->AddComponent<SettingsManager>();
  // Applying the tall layout first makes the loadout call overwrite each value, for example 29
  // with 24.8 and 34 with 27.
  settings->ApplyGameSettings();
  settings->ApplyLoadoutSettings();
  ExpectLayout(24.8f, 27, 36, 37);
}

TEST_F(SettingsTest, GameSettingsWithoutAManagerLogAndMoveNothing) {
  settings->ApplyGameSettings();
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"There is no settings manager to take the run's layout from"}));
  EXPECT_EQ(settings->characterSlot->transform().localPosition(), Vec3(2, 2, 2));
  // The fixture never sets this size, so 5 is what a new camera starts with.
  EXPECT_FLOAT_EQ(settings->mainCamera->orthographicSize, 5.0f);
}
