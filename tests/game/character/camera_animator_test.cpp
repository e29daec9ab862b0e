/*
 * Checks the pulse that the animator plays on the camera's orthographic size. On waking it takes a
 * base size from the device settings, or from the camera when there are none; Play then moves the
 * size above that base along the curve until the pulse ends or ResetTween stops it. The screen and
 * settings have to exist before a camera wakes, so the fixture makes them in its constructor and
 * each test makes its camera afterwards.
 */
#include "game/character/camera_animator.h"

#include <gtest/gtest.h>

#include "game/services/player_settings.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/framework/screen_size.h"
#include "game/framework/settings_manager.h"

using namespace engine;
using RuraDARizoravor::CameraAnimator;
using RuraDARizoravor::System::SettingsManager;

namespace {

constexpr float kFrame = 0.02f;

class CameraAnimatorTest : public ::testing::Test {
 protected:
  CameraAnimatorTest() {
    screen.Set(1080, 2160);  // the tall layout: base size 29
    settings = SceneObject::Create("Settings")->AddComponent<SettingsManager>();
  }

  // A camera whose animator gets its fields before it wakes, as content would set them.
  CameraAnimator* MakeCamera(AnimationCurve curve, float speed, bool isLoop = false,
                             bool playAtAwake = false) {
    SceneObject* object = SceneObject::Create("Main Camera");
    object->SetActive(false);
    camera = object->AddComponent<Camera>();
    // A size far from the layout's 29 lets the tests tell which of the two was taken as the base.
    camera->orthographicSize = 100.0f;
    auto* animator = object->AddComponent<CameraAnimator>();
    animator->animCurve = std::move(curve);
    animator->speed = speed;
    animator->isLoop = isLoop;
    animator->playAtAwake = playAtAwake;
    object->SetActive(true);
    return animator;
  }

  // Rises to 3 and falls back to 0 at half a second.
  static AnimationCurve Bump() { return AnimationCurve({{0.0f, 0.0f}, {0.25f, 3.0f}, {0.5f, 0.0f}}); }

  ScreenSize screen;
  Engine engine;
  SettingsManager* settings = nullptr;
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraAnimatorTest, WakesWithItsCameraAndTheLayoutsBaseSize) {
  CameraAnimator* animator = MakeCamera(Bump(), 1.0f);
  EXPECT_EQ(animator->camera.get(), camera);
  EXPECT_EQ(animator->initOrtographicSize, 29.0f);
  EXPECT_EQ(camera->orthographicSize, 100.0f);  // untouched until a pulse
}

TEST_F(CameraAnimatorTest, APulseAtDoubleSpeedLastsAQuarterSecondAndEndsAtTheBaseSize) {
  CameraAnimator* animator = MakeCamera(Bump(), 2.0f);
  engine.Step(kFrame);
  animator->Play();
  // The curve is 0 at time 0, so a size above 29 shows that Play has already moved into the curve.
  EXPECT_GT(camera->orthographicSize, 29.0f);  // the first size is set at once

  int frames = 0;
  // Leaving the loop needs exactly 29, so the pulse has to end on the base itself and not merely
  // near it. The frame limit stops the loop if that never happens.
  while (camera->orthographicSize != 29.0f && frames < 100) {
    EXPECT_GT(camera->orthographicSize, 29.0f);
    EXPECT_LE(camera->orthographicSize, 32.0f);
    engine.Step(kFrame);
    ++frames;
  }
  // Half a second of curve at speed 2 lasts 0.25 s. Play set the first size itself, hence the
  // added frame; at 0.02 s a frame, 12 or 13 in all are accepted.
  EXPECT_NEAR((frames + 1) * kFrame, 0.25f, kFrame);

  // A size the animator would not choose shows whether it still writes to the camera.
  camera->orthographicSize = 50.0f;
  engine.StepFrames(10, kFrame);
  EXPECT_EQ(camera->orthographicSize, 50.0f);  // the pulse has ended
}

TEST_F(CameraAnimatorTest, ALoopingPulseRunsUntilResetAndResetLeavesTheLastSize) {
  AnimationCurve wave = Bump();
  // The curve has to repeat as well as the animator: isLoop keeps the pulse running, and the wrap
  // mode gives it values past the curve's last key.
  wave.postWrapMode = WrapMode::Loop;
  CameraAnimator* animator = MakeCamera(wave, 1.0f, true);
  animator->Play();
  engine.StepFrames(100, kFrame);  // four times the curve's length
  const float before = camera->orthographicSize;
  engine.Step(kFrame);
  EXPECT_NE(camera->orthographicSize, before);

  // The base is changed after the camera woke, so finding 31 afterwards shows that ResetTween
  // reads the settings again.
  settings->SetCameraOrtoSize(31.0f);
  animator->ResetTween();
  const float last = camera->orthographicSize;
  engine.StepFrames(10, kFrame);
  EXPECT_EQ(camera->orthographicSize, last);
  EXPECT_EQ(animator->initOrtographicSize, 31.0f);
}

TEST_F(CameraAnimatorTest, PlayAtAwakeStartsAPulseOnCreation) {
  MakeCamera(Bump(), 1.0f, false, true);
  engine.Step(kFrame);
  EXPECT_GT(camera->orthographicSize, 29.0f);
  EXPECT_LT(camera->orthographicSize, 32.0f);
}

TEST_F(CameraAnimatorTest, WithoutTheDeviceSettingsTheCamerasOwnSizeIsTheBase) {
  // The settings have to be gone before the camera wakes in this same frame, so they are destroyed
  // at once.
  DestroyImmediate(settings->sceneObject());
  LogCapture log;
  CameraAnimator* animator = MakeCamera(Bump(), 1.0f);
  EXPECT_EQ(animator->initOrtographicSize, 100.0f);
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(CameraAnimatorTest, WithCameraShakeOffAPulseLeavesTheCameraStill) {
  CameraAnimator* animator = MakeCamera(Bump(), 2.0f);
  engine.Step(kFrame);
  // Switched off after the camera woke, so the setting must be respected by a later Play and not
  // just on waking.
  PlayerSettings::Current().cameraShake = false;
  const float before = camera->orthographicSize;
  animator->Play();
  engine.StepFrames(5, kFrame);
  EXPECT_EQ(camera->orthographicSize, before);
  // The settings are shared beyond this fixture, so they are put back for the tests that follow.
  // The checks above do not end the test on failure, so this line is still reached.
  PlayerSettings::Reset();
}
