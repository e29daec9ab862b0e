/*
 * Checks that the mover's rise follows scaled game time and ignores its parent's rotation and
 * scale.
 */
#include "game/obstacles/mover.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

struct MoverCase {
  float timeScale;
  float risen;  // world units after one second of real time
};

class MoverTest : public ::testing::TestWithParam<MoverCase> {};

TEST_P(MoverTest, RisesTenUnitsASecondOfGameTimeInWorldSpace) {
  Engine engine;
  Time::SetTimeScale(GetParam().timeScale);
  // A turned, scaled parent must not bend or stretch the rise.
  SceneObject* parent = SceneObject::Create("Trolley");
  // Under this parent, a rise in local space would run along world -x and be twice as long.
  parent->transform().SetRotation(EulerDegrees(0.0f, 0.0f, 90.0f));
  parent->transform().SetLocalScale(Vec3(2.0f));
  SceneObject* object = SceneObject::Create("Cloud");
  object->transform().SetParent(&parent->transform(), false);
  // Set in world space after parenting, so the start does not depend on the parent.
  object->transform().SetPosition({3.0f, -5.0f, 0.0f});
  object->AddComponent<Mover>();

  // 50 * 0.02 is one second of real time.
  engine.StepFrames(50, 0.02f);
  const Vec3 at = object->transform().position();
  EXPECT_NEAR(at.x, 3.0f, 1e-4f);
  EXPECT_NEAR(at.y, -5.0f + GetParam().risen, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scales, MoverTest,
                         ::testing::Values(MoverCase{1.0f, 10.0f}, MoverCase{0.5f, 5.0f},
                                           MoverCase{0.0f, 0.0f}));

}  // namespace
