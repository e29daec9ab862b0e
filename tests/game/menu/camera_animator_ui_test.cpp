/*
 * Checks the tween that slides a camera's viewport vertically: each frame it sets the height to
 * the resting height plus the curve's value at the time played. MakeCamera sets up the camera and
 * the component while their object is inactive, and the tests then play, step and reset the tween.
 * Several tests write a height by hand and step on, since a tween still running would overwrite
 * it.
 */
#include "game/menu/camera_animator_ui.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;
using RuraDARizoravor::CameraAnimatorUI;

namespace {

constexpr float kFrame = 0.1f;

class CameraAnimatorUITest : public ::testing::Test {
 protected:
  // A menu camera resting at viewport y 0.25 whose animator gets its fields as content sets them.
  CameraAnimatorUI* MakeCamera(AnimationCurve curve, bool isLoop = false, bool playAtAwake = false) {
    SceneObject* object = SceneObject::Create("MenuCamera");
    // The resting height is taken and playAtAwake is acted on when the component wakes, so the
    // rectangle and fields must be set before that.
    object->SetActive(false);
    camera = object->AddComponent<Camera>();
    // No value here is 0 or 1, so the test can see a tween replace x, width and height with the
    // full-screen ones.
    camera->rect = ViewportRect{0.1f, 0.25f, 0.8f, 0.5f};
    auto* animator = object->AddComponent<CameraAnimatorUI>();
    animator->animCurveH_Y = std::move(curve);
    animator->isLoop = isLoop;
    animator->playAtAwake = playAtAwake;
    object->SetActive(true);
    return animator;
  }

  // Offset 0 at 0, 1 at 0.35 s, straight between.
  static AnimationCurve Slide() { return AnimationCurve::Linear(0.0f, 0.0f, 0.35f, 1.0f); }

  Engine engine;
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraAnimatorUITest, TakesTheRestingHeightOnCreationAndLeavesTheViewportUntilPlayed) {
  CameraAnimatorUI* animator = MakeCamera(Slide());
  EXPECT_EQ(animator->camera.get(), camera);
  EXPECT_FLOAT_EQ(animator->viewportH_Y, 0.25f);
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(camera->rect, (ViewportRect{0.1f, 0.25f, 0.8f, 0.5f}));
}

TEST_F(CameraAnimatorUITest, ATweenSetsItsLastRectangleAtTheFirstTimePastTheLastKeyAndThenEnds) {
  CameraAnimatorUI* animator = MakeCamera(Slide());
  engine.Step(kFrame);
  animator->Play();  // t = 0.1 at once
  // The curve climbs 1 in 0.35 s, so at 0.1 s it gives about 0.286 and the height is about 0.536.
  EXPECT_NEAR(camera->rect.y, 0.25f + 0.1f / 0.35f, 1e-5f);
  EXPECT_EQ(camera->rect.x, 0.0f);
  EXPECT_EQ(camera->rect.width, 1.0f);
  EXPECT_EQ(camera->rect.height, 1.0f);
  engine.StepFrames(2, kFrame);  // t = 0.3
  EXPECT_NEAR(camera->rect.y, 0.25f + 0.3f / 0.35f, 1e-5f);
  engine.Step(kFrame);  // t = 0.4, past the last key: the curve holds its end
  // The resting 0.25 plus the curve's end value of 1.
  EXPECT_NEAR(camera->rect.y, 1.25f, 1e-5f);

  camera->rect.y = 7.0f;
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(camera->rect.y, 7.0f) << "the tween has ended without setting another rectangle";
}

TEST_F(CameraAnimatorUITest, ALoopingTweenRunsOnUntilResetAndItsOffsetBecomesTheRest) {
  AnimationCurve wave = Slide();
  wave.postWrapMode = WrapMode::Loop;
  CameraAnimatorUI* animator = MakeCamera(wave, true, true);  // plays on creation
  // Twenty frames are 2 s, or about 5.7 lengths of the 0.35 s curve.
  engine.StepFrames(20, kFrame);
  const float before = camera->rect.y;
  engine.Step(kFrame);
  EXPECT_NE(camera->rect.y, before) << "still running after five curve lengths";

  animator->ResetTween();
  // The height reached when the tween stops becomes the new rest; it does not go back to 0.25.
  const float rest = camera->rect.y;
  EXPECT_FLOAT_EQ(animator->viewportH_Y, rest);
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(camera->rect.y, rest);

  animator->isLoop = false;
  animator->Play();
  EXPECT_NEAR(camera->rect.y, rest + wave.Evaluate(0.1f), 1e-5f) << "the next slide starts from the new rest";
}

TEST_F(CameraAnimatorUITest, TwoPlaysRunTwoTweensAndResetStopsBoth) {
  CameraAnimatorUI* animator = MakeCamera(Slide());
  animator->Play();
  engine.Step(kFrame);
  animator->Play();  // the second one writes last: it is 0.2 s behind
  EXPECT_NEAR(camera->rect.y, 0.25f + 0.1f / 0.35f, 1e-5f);
  engine.Step(kFrame);
  // Both tweens write the same rectangle each frame, and the height seen is the second one's, now
  // at 0.2 s.
  EXPECT_NEAR(camera->rect.y, 0.25f + 0.2f / 0.35f, 1e-5f);
  animator->ResetTween();
  camera->rect.y = 3.0f;
  engine.StepFrames(5, kFrame);
  EXPECT_EQ(camera->rect.y, 3.0f);
}

TEST_F(CameraAnimatorUITest, MissingCameraOrCurveIsReportedAndNothingMoves) {
  LogCapture log;
  SceneObject* bare = SceneObject::Create("NoCamera");
  bare->AddComponent<CameraAnimatorUI>()->Play();
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "CameraAnimatorUI needs a camera on its object: the slide has no viewport to move"));

  // A curve without keys has no value to move by, so Play must leave the rectangle as it was set.
  CameraAnimatorUI* flat = MakeCamera(AnimationCurve());
  flat->Play();
  engine.StepFrames(2, kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "CameraAnimatorUI needs a curve with at least one key: the slide stands still"));
  EXPECT_EQ(camera->rect, (ViewportRect{0.1f, 0.25f, 0.8f, 0.5f}));
}
