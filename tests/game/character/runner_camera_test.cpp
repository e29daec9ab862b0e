/*
 * Checks that the camera takes its height from the followed object plus Yoffset, takes x from
 * Xoffset alone, and stays put when that object is inactive, unset or destroyed.
 */
#include "game/character/runner_camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Moves its object each frame step, as the character moves; the camera follows in the late step.
class Sinker : public Component {
  NIMBORA_COMPONENT(Sinker)
 public:
  void Update() override { transform().Translate(Vec3(1.0f, -2.0f, 0.0f)); }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Sinker, "test.Sinker", engine::Component)

TEST(RunnerCamera, FollowsTheHeightAfterTheFrameAndPausesWhileTheObjectIsInactive) {
  Engine engine;
  SceneObject* player = SceneObject::Create("Player");
  player->transform().SetPosition(Vec3(5.0f, 40.0f, 0.0f));
  auto* follower = SceneObject::Create("Main Camera")->AddComponent<RunnerCamera>();
  follower->player = player;
  follower->Yoffset = -9.0f;
  follower->Xoffset = 0.5f;
  // Added after the camera component, so reading the new height depends on the late step and not
  // on creation order.
  player->AddComponent<Sinker>();

  engine.Step(0.02f);
  EXPECT_EQ(follower->transform().position(), Vec3(0.5f, 29.0f, 0.0f));  // y 38 - 9; x not followed

  player->SetActive(false);
  // Moved while inactive: a camera that still followed would go to y = 10 - 9 = 1.
  player->transform().SetPosition(Vec3(0.0f, 10.0f, 0.0f));
  engine.StepFrames(3, 0.02f);
  EXPECT_EQ(follower->transform().position(), Vec3(0.5f, 29.0f, 0.0f));

  player->SetActive(true);
  // Sinker runs again first and lowers the player from 10 to 8.
  engine.Step(0.02f);
  EXPECT_EQ(follower->transform().position(), Vec3(0.5f, -1.0f, 0.0f));  // y 8 - 9
}

TEST(RunnerCamera, KeepsStillWithoutAFollowedObject) {
  Engine engine;
  auto* follower = SceneObject::Create("Main Camera")->AddComponent<RunnerCamera>();
  follower->transform().SetPosition(Vec3(1.0f, 2.0f, -10.0f));
  engine.Step(0.02f);
  follower->player = SceneObject::Create("Player");
  // The field was set and its object is now gone, a different case from the never-set field of the
  // first step.
  DestroyImmediate(*follower->player);
  engine.Step(0.02f);
  EXPECT_EQ(follower->transform().position(), Vec3(1.0f, 2.0f, -10.0f));
}
