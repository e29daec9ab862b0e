// Scenery layers that rise at their share of the world's speed and wrap at their art's period.

#include "game/run/parallax_layer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/run/level_manager_dive.h"
#include "support/run_state.h"

using namespace engine;

namespace {

// A run manager whose speed and motion the tests set (its own frame switched off), and a layer
// under a parent, as the sky's layers hang under the camera.
class ParallaxLayerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;  // exact in binary, like every product below

  ParallaxLayerTest() {
    run = SceneObject::Create("LevelManager")->AddComponent<LevelManagerDive>();
    run->SetEnabled(false);
    parent = SceneObject::Create("Camera");
    parent->transform().SetPosition(Vec3(0.0f, 27.0f, -10.0f));
  }

  ParallaxLayer* MakeLayer(float worldFraction, float tileLength) {
    SceneObject* object = SceneObject::Create("Layer");
    object->transform().SetParent(&parent->transform(), false);
    object->transform().SetLocalPosition(kStart);
    auto* layer = object->AddComponent<ParallaxLayer>();
    layer->worldFraction = worldFraction;
    layer->tileLength = tileLength;
    return layer;
  }

  void Move(float speed) {
    test::RunState(*run).m_IsMoving = true;
    test::RunState(*run).m_Speed = speed;
  }

  const Vec3 kStart{1.0f, -3.0f, 20.0f};
  Engine engine;
  LevelManagerDive* run = nullptr;
  SceneObject* parent = nullptr;
};

TEST_F(ParallaxLayerTest, EachLayerRisesAtItsShareOfTheWorldsSpeedAndStepsBackEveryTile) {
  // At speed 8 and 0.25 s a frame the world rises 2 units a frame.
  ParallaxLayer* far = MakeLayer(0.25f, 4.0f);   // 0.5 a frame
  ParallaxLayer* near = MakeLayer(1.0f, 6.0f);   // 2 a frame, with the level parts
  ParallaxLayer* still = MakeLayer(0.0f, 4.0f);  // fixed to the view
  engine.Step(kFrame);                           // started, world standing
  Move(8.0f);
  const struct {
    int frames;
    float far, near;
  } expected[] = {{1, 0.5f, 2.0f}, {2, 1.0f, 4.0f}, {3, 1.5f, 0.0f},
                  {4, 2.0f, 2.0f}, {8, 0.0f, 4.0f}, {9, 0.5f, 0.0f}};
  int done = 0;
  for (const auto& e : expected) {
    engine.StepFrames(e.frames - done, kFrame);
    done = e.frames;
    SCOPED_TRACE(done);
    EXPECT_EQ(far->transform().localPosition(), kStart + Vec3(0.0f, e.far, 0.0f));
    EXPECT_EQ(near->transform().localPosition(), kStart + Vec3(0.0f, e.near, 0.0f));
    EXPECT_EQ(still->transform().localPosition(), kStart);
  }
  // Placed under its parent: the camera's height does not leak into the scroll.
  EXPECT_EQ(far->transform().position(), Vec3(1.0f, 24.5f, 10.0f));
}

TEST_F(ParallaxLayerTest, StandsWhileTheWorldStandsAndFollowsSlowMotion) {
  ParallaxLayer* layer = MakeLayer(0.5f, 100.0f);
  test::RunState(*run).m_Speed = 8.0f;  // a speed, but the world is not moving: the countdown, the menus
  engine.StepFrames(4, kFrame);
  EXPECT_EQ(layer->offset(), 0.0f);
  Move(8.0f);
  engine.Step(kFrame);
  EXPECT_EQ(layer->offset(), 1.0f);
  // Slow motion: the rise follows the smoothed scaled frame time, the one the level parts rise by.
  Time::SetTimeScale(0.5f);
  float expected = 1.0f;
  for (int i = 0; i < 3; ++i) {
    engine.Step(kFrame);
    expected += 8.0f * 0.5f * Time::SmoothDeltaTime();
  }
  EXPECT_FLOAT_EQ(layer->offset(), expected);
  EXPECT_LT(layer->offset(), 1.0f + 3.0f) << "less than three full-speed frames";
  run->StopMove();
  const float stopped = layer->offset();
  engine.StepFrames(2, kFrame);
  EXPECT_EQ(layer->offset(), stopped);
}

TEST_F(ParallaxLayerTest, ATileOfNoLengthIsReportedAndTheLayerStaysPut) {
  LogCapture log;
  ParallaxLayer* layer = MakeLayer(1.0f, 0.0f);
  Move(8.0f);
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(layer->transform().localPosition(), kStart);
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

}  // namespace
