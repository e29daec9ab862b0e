/*
 * Checks the pull of a tagged ground object on a character with a 3D body. The character looks up
 * its attractor when it is created, so the fixture builds the ground first, and the test without a
 * ground destroys it before making a character. Each step then adds velocity towards the origin in
 * proportion to the distance and turns the body's up direction away from it.
 */
#include "game/obstacles/magnet_character.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/obstacles/player_f_attraction.h"

using namespace engine;

namespace {

// A character with a 3D body held to the attractor of the ground at the origin.
class MagnetCharacterTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  MagnetCharacterTest() {
    SceneObject* groundObject = SceneObject::Create("Planet");
    groundObject->SetTag("ground");
    attractor = groundObject->AddComponent<PlayerFAttraction>();
  }

  // A character at the given place, attracted from its creation on.
  Rigidbody* Character(const Vec3& at) {
    SceneObject* object = SceneObject::Create("Character");
    object->transform().SetPosition(at);
    auto* rigidbody = object->AddComponent<Rigidbody>();
    // With gravity off, the pull is the only thing that changes the velocity, so the expected
    // speeds need no correction.
    rigidbody->useGravity = false;
    object->AddComponent<MagnetCharacter>();
    return rigidbody;
  }

  Engine engine;
  LogCapture log;
  PlayerFAttraction* attractor = nullptr;
};

TEST_F(MagnetCharacterTest, OnCreationItFindsTheAttractorOfTheGround) {
  Rigidbody* body = Character({3.0f, 4.0f, 0.0f});
  EXPECT_EQ(body->GetComponent<MagnetCharacter>()->ground.get(), attractor);
}

TEST_F(MagnetCharacterTest, EachStepPullsTheCharacterTowardsTheAttractorAndStandsItUp) {
  Rigidbody* body = Character({3.0f, 4.0f, 0.0f});
  engine.Step(kStep);
  // (3, 4, 0) is 5 units from the origin, so the pull points along (-0.6, -0.8) and up is the
  // opposite. The body starts at rest; normalizing relies on the step having given it some speed.
  const Vec3 towards = glm::normalize(body->velocity());
  EXPECT_NEAR(towards.x, -0.6f, 1e-4f);
  EXPECT_NEAR(towards.y, -0.8f, 1e-4f);
  const Vec3 up = body->transform().up();
  EXPECT_NEAR(up.x, 0.6f, 1e-3f);
  EXPECT_NEAR(up.y, 0.8f, 1e-3f);
}

TEST_F(MagnetCharacterTest, ThePullGrowsWithTheDistance) {
  Rigidbody* near = Character({0.0f, 2.0f, 0.0f});
  Rigidbody* far = Character({0.0f, 0.0f, 4.0f});
  engine.Step(kStep);
  // 2 * 10 * 0.02 = 0.4 here, and 0.8 for the body twice as far away.
  EXPECT_NEAR(glm::length(near->velocity()), 2.0f * 10.0f * kStep, 1e-4f);
  EXPECT_NEAR(glm::length(far->velocity()), 4.0f * 10.0f * kStep, 1e-4f);
}

TEST_F(MagnetCharacterTest, HeldByTheAttractorTheCharacterNeverFliesOff) {
  Rigidbody* body = Character({5.0f, 0.0f, 0.0f});
  // A sideways push makes the body circle the origin in a long ellipse, reaching about 5 units at
  // its farthest and about 1 at its nearest. 500 steps are 10 s, roughly five rounds.
  body->SetVelocity({0.0f, 3.0f, 0.0f});
  float nearest = 5.0f;
  for (int step = 0; step < 500; ++step) {
    engine.Step(kStep);
    const float distance = glm::length(body->position());
    nearest = std::min(nearest, distance);
    ASSERT_LT(distance, 6.0f) << step;
  }
  EXPECT_LT(nearest, 2.0f);
}

TEST_F(MagnetCharacterTest, WithoutAGroundItSaysSoAndPullsNothing) {
  // Must come before Character, which searches for the ground on creation. The attractor pointer
  // is not to be used after this.
  DestroyImmediate(attractor->sceneObject());
  Rigidbody* body = Character({3.0f, 4.0f, 0.0f});
  engine.StepFrames(5, kStep);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "MagnetCharacter.ground: no object tagged \"ground\" has a PlayerFAttraction"));
  EXPECT_EQ(body->velocity(), Vec3(0.0f));
}

}  // namespace
