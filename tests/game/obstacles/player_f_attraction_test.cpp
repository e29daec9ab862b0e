/*
 * Checks how an attractor acts on a character: Attract turns the transform's up axis away from the
 * attractor and applies a force along that line to the rigidbody. The rotation is visible right
 * after the call, but the force shows as velocity only once the engine has stepped. Gravity is off
 * in the fixture so that it adds nothing to the measured velocity.
 */
#include "game/obstacles/player_f_attraction.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

class PlayerFAttractionTest : public ::testing::Test {
 protected:
  PlayerFAttractionTest() {
    attractorObject->transform().SetPosition({1.0f, 1.0f, 0.0f});
    body = character->AddComponent<Rigidbody>();
    body->useGravity = false;
  }

  Engine engine;
  SceneObject* attractorObject = SceneObject::Create("Planet");
  PlayerFAttraction* attractor = attractorObject->AddComponent<PlayerFAttraction>();
  SceneObject* character = SceneObject::Create("Character");
  Rigidbody* body = nullptr;
};

// The up axis, from any start, ends along the line from the attractor; the turn keeps the
// character's own spin about that line as small as possible.
TEST_F(PlayerFAttractionTest, TurnsTheUpAxisAwayFromTheAttractorFromAnyStart) {
  // The starts lie straight above, straight below and level with the attractor, the last one
  // offset by (3, 0, 4).
  for (const Vec3& at : {Vec3(1.0f, 6.0f, 0.0f), Vec3(1.0f, -4.0f, 0.0f), Vec3(4.0f, 1.0f, 4.0f)}) {
    character->transform().SetPosition(at);
    character->transform().SetRotation(EulerDegrees(10.0f, 20.0f, 30.0f));
    attractor->Attract(character->transform());
    const Vec3 expected = glm::normalize(at - Vec3(1.0f, 1.0f, 0.0f));
    EXPECT_NEAR(glm::dot(character->transform().up(), expected), 1.0f, 1e-4f);
  }
}

TEST_F(PlayerFAttractionTest, DirectlyBelowAnUprightCharacterTurnsUpsideDown) {
  character->transform().SetPosition({1.0f, -4.0f, 0.0f});
  attractor->Attract(character->transform());
  const Vec3 up = character->transform().up();
  EXPECT_NEAR(up.y, -1.0f, 1e-4f);
  // The up axis and its target are exactly opposite here, so their cross product is zero and gives
  // no turning axis; normalising it would yield NaN.
  EXPECT_FALSE(glm::any(glm::isnan(up)));
}

TEST_F(PlayerFAttractionTest, TheForceIsTheDistanceTimesTheMagnet) {
  attractor->magnet = 2.0f;  // a positive magnet pushes away
  character->transform().SetPosition({1.0f, 4.0f, 0.0f});
  attractor->Attract(character->transform());
  engine.Step(0.02f);
  // Distance 3 times magnet 2 is a force of 6; over one step of 0.02 s that gives 0.12, taking the
  // mass as 1.
  EXPECT_NEAR(body->velocity().y, 3.0f * 2.0f * 0.02f, 1e-5f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f);
}

TEST_F(PlayerFAttractionTest, AtTheAttractorItselfNothingTurnsOrMoves) {
  character->transform().SetPosition({1.0f, 1.0f, 0.0f});
  const Quat before = character->transform().rotation();
  // The direction has zero length here and cannot be normalised, so the call must leave rotation
  // and velocity exactly as they were.
  attractor->Attract(character->transform());
  engine.Step(0.02f);
  EXPECT_EQ(character->transform().rotation(), before);
  EXPECT_EQ(body->velocity(), Vec3(0.0f));
}

}  // namespace
