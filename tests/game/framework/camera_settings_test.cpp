/*
 * Tests the viewport that CameraSettings gives its camera to hold a 9:16 picture on screens of
 * other shapes. Each case sets a screen size, activates an object with both components and
 * compares the rectangle, in fractions of the screen.
 */
#include "game/framework/camera_settings.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "screen_size.h"

using namespace engine;
using RuraDARizoravor::System::CameraSettings;

struct LetterboxCase {
  int width, height;
  bool isLockAspect;
  ViewportRect expected;
};

class CameraSettingsLetterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(CameraSettingsLetterbox, ViewportKeepsNineBySixteen) {
  const LetterboxCase& c = GetParam();
  ScreenSize screen;
  screen.Set(c.width, c.height);
  Engine engine;
  SceneObject* object = SceneObject::Create("Camera");
  // Screen size and lock flag have to be in place before activation, when the viewport is worked
  // out; no frame is stepped.
  object->SetActive(false);
  auto* camera = object->AddComponent<Camera>();
  auto* settings = object->AddComponent<CameraSettings>();
  settings->isLockAspect = c.isLockAspect;
  object->SetActive(true);

  EXPECT_EQ(settings->camera.get(), c.isLockAspect ? camera : nullptr);
  EXPECT_NEAR(camera->rect.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(camera->rect.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(camera->rect.width, c.expected.width, 1e-5f);
  EXPECT_NEAR(camera->rect.height, c.expected.height, 1e-5f);
}

// At 1080x2160 the picture needs 1920 rows, 8/9 of the height, leaving 1/18 at each end. At
// 1440x1920 it needs 2560 rows, 4/3 of the height, so it starts at -1/6.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraSettingsLetterbox,
    ::testing::Values(
        LetterboxCase{1080, 1920, true, {0, 0, 1, 1}},                       // a = 0
        LetterboxCase{1080, 2160, true, {0, 1.0f / 18.0f, 1, 8.0f / 9.0f}},  // bars top and bottom
        LetterboxCase{1440, 1920, true, {0, -1.0f / 6.0f, 1, 4.0f / 3.0f}},  // wider: beyond the screen
        LetterboxCase{1080, 2160, false, {0, 0, 1, 1}}));                    // not locked: untouched
