/*
 * Checks an orb steered by device tilt that stops steering when its body touches a wall. Scripted
 * acceleration goes in through Input and engine steps run the frames. Results are read from two
 * places: steering moves the orb object, while the push off a wall gives its child body a
 * velocity. The wallCollision flag tells which of the two applies, and the mask whatIsWall decides
 * which colliders count. The orb stays inactive during setup, so tests can place and rotate it
 * before activating it.
 */
#include "game/obstacles/orbo_gravity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/content_error.h"
#include "game/obstacles/obstacle_content.h"

using namespace engine;

namespace {

// A tilt-steered orb between two walls of a 2D world: its child "body" is a dynamic body, the
// walls are static boxes on the wall layer at x = -10 and x = +10.
class OrboGravityTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;
  static constexpr int kWallLayer = 20;

  OrboGravityTest() {
    Input::SetSource(input);
    for (float x : {-10.0f, 10.0f}) {
      SceneObject* wall = SceneObject::Create(x < 0.0f ? "LeftWall" : "RightWall");
      wall->SetLayer(kWallLayer);
      wall->transform().SetPosition({x, 0.0f, 0.0f});
      wall->AddComponent<BoxCollider2D>()->size = {1.0f, 40.0f};
    }
    orbObject->SetActive(false);
    orb = orbObject->AddComponent<Orbo_Gravity>();
    // whatIsWall is a bit mask, not a layer number: layer 20 becomes the bit 1 << 20.
    orb->whatIsWall = 1 << kWallLayer;
    SceneObject* bodyObject = SceneObject::Create("body");
    bodyObject->transform().SetParent(&orbObject->transform(), false);
    body = bodyObject->AddComponent<Rigidbody2D>();
    body->gravityScale = 0.0f;
    bodyObject->AddComponent<CircleCollider2D>()->radius = 0.5f;
  }

  void Tilt(float x) { input->SetAcceleration({x, 0.0f, -1.0f}); }
  float X() const { return orbObject->transform().position().x; }

  Engine engine;
  std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
  SceneObject* orbObject = SceneObject::Create("Orbo");
  Orbo_Gravity* orb = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(OrboGravityTest, AtStartItFindsItsBodyAndKeepsTheScreenOn) {
  // Starts from a different value, so that the -1 afterwards has to come from the orb.
  Application::SetSleepTimeout(30);
  orbObject->SetActive(true);
  engine.Step(kFrame);
  EXPECT_EQ(orb->body.get(), &body->sceneObject());
  EXPECT_EQ(Application::SleepTimeout(), -1);
}

// A tilt of 0.1 g moves the orb 5 units in one second, which is 50 units per second per g; a tilt
// of 3 held for 0.1 s is capped at 1 and so also gives 5.
struct SteerCase {
  float tilt;
  float seconds;
  float moved;
};

class OrboGravitySteerTest : public OrboGravityTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(OrboGravitySteerTest, AwayFromTheWallsTheTiltSteersAtSensSpeedPerG) {
  orbObject->SetActive(true);
  Tilt(GetParam().tilt);
  // Adding 0.5 rounds to the nearest frame count: if 0.1 / 0.02 came out just below 5 in floating
  // point, plain truncation would run 4 frames.
  engine.StepFrames(static_cast<int>(GetParam().seconds / kFrame + 0.5f), kFrame);
  EXPECT_FALSE(orb->wallCollision);
  EXPECT_NEAR(X(), GetParam().moved, 1e-3f);
}

// Beyond 1 g the tilt counts as 1 g.
INSTANTIATE_TEST_SUITE_P(Tilts, OrboGravitySteerTest,
                         ::testing::Values(SteerCase{0.1f, 1.0f, 5.0f}, SteerCase{-0.1f, 1.0f, -5.0f},
                                           SteerCase{0.0f, 1.0f, 0.0f}, SteerCase{3.0f, 0.1f, 5.0f},
                                           SteerCase{-2.0f, 0.1f, -5.0f}));

TEST_F(OrboGravityTest, TheTiltSteersAlongTheOrbsOwnAxes) {
  // A quarter turn about z points the orb's own x axis along world y, so the tilt shows up as 5
  // units of y.
  orbObject->transform().SetRotation(EulerDegrees(0.0f, 0.0f, 90.0f));
  orbObject->SetActive(true);
  Tilt(0.1f);
  engine.StepFrames(50, kFrame);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
  EXPECT_NEAR(orbObject->transform().position().y, 5.0f, 1e-3f);
}

struct WallCase {
  const char* name;
  float x;
  float pushSign;  // of the body's velocity once pushed
};

class OrboGravityWallTest : public OrboGravityTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(OrboGravityWallTest, AtAWallItStopsSteeringAndIsPushedBackToTheMiddle) {
  // At x = 9 the circle of radius 0.5 reaches 9.5, the inner face of the wall centred at 10 with
  // width 1, so the orb starts in contact; the left side mirrors this.
  orbObject->transform().SetPosition({GetParam().x, 0.0f, 0.0f});
  orbObject->SetActive(true);
  Tilt(GetParam().x > 0.0f ? 0.5f : -0.5f);  // still steering into the wall
  engine.StepFrames(5, kFrame);
  EXPECT_TRUE(orb->wallCollision);
  // Exact equality is meant: a single frame of steering at 0.5 g would already move the orb 0.5
  // units (0.5 * 50 * 0.02).
  EXPECT_EQ(X(), GetParam().x);
  EXPECT_GT(body->velocity().x * GetParam().pushSign, 1.0f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sides, OrboGravityWallTest,
                         ::testing::Values(WallCase{"Right", 9.0f, -1.0f}, WallCase{"Left", -9.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(OrboGravityTest, ThePushEndsTheContactAndSteeringResumes) {
  orbObject->transform().SetPosition({9.0f, 0.0f, 0.0f});
  orbObject->SetActive(true);
  engine.StepFrames(5, kFrame);
  ASSERT_TRUE(orb->wallCollision);
  // Capped at 200 frames, or 4 s, so that a contact that never ends fails the next check instead
  // of hanging the test.
  for (int frame = 0; frame < 200 && orb->wallCollision; ++frame) engine.Step(kFrame);
  EXPECT_FALSE(orb->wallCollision);
  EXPECT_LT(body->sceneObject().transform().position().x, 8.5f);
}

TEST_F(OrboGravityTest, CollidersOffTheWallLayersAreNoWall) {
  orb->whatIsWall = 1 << (kWallLayer + 1);
  orbObject->transform().SetPosition({9.0f, 0.0f, 0.0f});
  orbObject->SetActive(true);
  engine.StepFrames(5, kFrame);
  EXPECT_FALSE(orb->wallCollision);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
}

TEST(OrboGravityContentTest, AnOrbWithoutABodyChildIsAContentFault) {
  Engine engine;
  SceneObject* root = engine.CreateTemplateRoot("Orbo");
  root->AddComponent<Orbo_Gravity>();
  SceneObject* child = SceneObject::Create("Body");  // wrong name
  child->transform().SetParent(&root->transform(), false);
  try {
    CheckObstacleContent(*root);
    ADD_FAILURE() << "no fault found";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.objectPath(), "Orbo");
    EXPECT_EQ(e.field(), "Orbo_Gravity.body");
    EXPECT_EQ(e.problem(), "needs a child named \"body\"");
  }
}

}  // namespace
