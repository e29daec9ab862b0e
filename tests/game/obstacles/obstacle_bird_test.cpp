/*
 * Checks a bird that starts 20 units to a random side and crosses towards the other, with
 * Direction giving the side: 1 for the right, -1 for the left. Being struck changes its look but
 * not its flight, and pooling it again restores colour and layer and picks a side anew. Copies
 * come from Take and are reused through PoolAgain, as for the other pooled obstacles.
 */
#include "game/obstacles/obstacle_bird.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "game/obstacles/collision_layers.h"
#include "obstacle_fixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;
const Vec3 kPlace(4.0f, -3.0f, 0.0f);  // where the level part puts the bird: only its height stays

class ObstacleBirdTest : public obstacles_test::PooledObstacleTest {
 protected:
  ObstacleBirdTest() {
    // A fixed seed makes the sequence of sides repeatable, so the count in the last test does not
    // vary between runs.
    Random::InitState(7);
    original->SetLayer(OBSTACLE);
    original->AddComponent<SpriteRenderer>();
    SceneObject* body = AddChild(*original, "Body");
    auto* bird = original->AddComponent<ObstacleBird>();
    // The bird has two renderers: this one on the body takes the colour, while the one on the root
    // is flipped to face the flight.
    bird->birdSpriteRenderer = body->AddComponent<SpriteRenderer>();
    bird->deadBirdParticle = AddEffect(*AddChild(*original, "Feathers"));
  }

  static ObstacleBird& Bird(SceneObject* copy) { return *copy->GetComponent<ObstacleBird>(); }
};

TEST_F(ObstacleBirdTest, StartsTwentyUnitsToOneSideAndCrossesAtEightAndAHalfUnitsASecond) {
  SceneObject* copy = Take(kPlace);
  ObstacleBird& bird = Bird(copy);
  const float start = 20.0f * static_cast<float>(bird.Direction());
  EXPECT_EQ(copy->transform().localPosition(), Vec3(start, -3.0f, 0.0f));
  EXPECT_EQ(bird.SpawnPoint(), 20.0f);
  // Ten frames of 0.1 s make one second, hence 8.5 units; a single frame covers 0.85.
  engine.StepFrames(10, kFrame);
  EXPECT_NEAR(copy->transform().localPosition().x, start - 8.5f * static_cast<float>(bird.Direction()),
              1e-3f);
  EXPECT_EQ(copy->transform().localPosition().y, -3.0f);
}

TEST_F(ObstacleBirdTest, StruckBirdTurnsInvisibleShedsFeathersAndFliesOn) {
  SceneObject* copy = Take(kPlace);
  ObstacleBird& bird = Bird(copy);
  copy->SetLayer(INVINSIBLE);  // as the collision handler does before telling the bird
  bird.Impacted();
  EXPECT_EQ(bird.birdSpriteRenderer->color, Color::Clear());
  EXPECT_TRUE(bird.deadBirdParticle->isPlaying());
  EXPECT_EQ(copy->layer(), INVINSIBLE);
  const float x = copy->transform().localPosition().x;
  engine.Step(kFrame);
  EXPECT_NEAR(copy->transform().localPosition().x, x - 0.85f * static_cast<float>(bird.Direction()), 1e-4f);
}

TEST_F(ObstacleBirdTest, PooledAgainItIsWhiteOnTheObstacleLayerAndStartsFromASideAgain) {
  SceneObject* copy = Take(kPlace);
  ObstacleBird& bird = Bird(copy);
  engine.StepFrames(5, kFrame);
  copy->SetLayer(INVINSIBLE);
  bird.Impacted();
  PoolAgain(copy, kPlace);
  EXPECT_EQ(copy->layer(), OBSTACLE);
  EXPECT_EQ(bird.birdSpriteRenderer->color, Color::White());
  EXPECT_EQ(bird.SpawnPoint(), 20.0f);
  EXPECT_EQ(std::abs(copy->transform().localPosition().x), 20.0f);
}

TEST_F(ObstacleBirdTest, StartsFromBothSidesAboutEquallyAndAlwaysFliesTowardsTheOtherSide) {
  SceneObject* copy = Take(kPlace);
  ObstacleBird& bird = Bird(copy);
  auto* ownRenderer = copy->GetComponent<SpriteRenderer>();
  int fromRight = 0;
  constexpr int kPlacements = 400;
  for (int i = 0; i < kPlacements; ++i) {
    // Take has already made the first placement, so only the later ones go through the pool.
    if (i > 0) PoolAgain(copy, kPlace);
    const float start = copy->transform().localPosition().x;
    ASSERT_EQ(std::abs(start), 20.0f);
    EXPECT_EQ(start, 20.0f * static_cast<float>(bird.Direction()));
    EXPECT_EQ(ownRenderer->flipX, bird.Direction() > 0);
    if (start > 0.0f) ++fromRight;
    engine.Step(kFrame);
    // After one frame the bird is at 19.15 on its own side, which proves that it heads inwards.
    EXPECT_LT(std::abs(copy->transform().localPosition().x), 20.0f) << "placement " << i;
  }
  // The bounds are 160 and 240 of 400. A fair choice has a standard deviation of 10, so they lie
  // four deviations from the middle.
  EXPECT_GT(fromRight, kPlacements * 2 / 5);
  EXPECT_LT(fromRight, kPlacements * 3 / 5);
}

}  // namespace
