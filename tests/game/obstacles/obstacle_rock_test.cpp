/*
 * Checks the plain rock through a strike and a return to the pool. Impacted shows the second
 * sprite and plays the sound on the copy's audio source, while pooling again restores the first
 * sprite and the obstacle layer. The sprite is restored only after a strike, so one assigned from
 * outside survives pooling when the rock was not struck.
 */
#include "game/obstacles/obstacle_rock.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/obstacles/collision_layers.h"
#include "obstacle_fixture.h"

using namespace engine;
using obstacles_test::MakeSprite;

namespace {

class ObstacleRockTest : public obstacles_test::PooledObstacleTest {
 protected:
  ObstacleRockTest() {
    original->SetLayer(OBSTACLE);
    auto* rock = original->AddComponent<ObstacleRock>();
    rock->spriteRenderer = original->AddComponent<SpriteRenderer>();
    rock->spriteRenderer->sprite = whole;
    rock->sprites = {whole, struck};
    rock->impactedSound = obstacles_test::MakeSound("crack");
    original->AddComponent<AudioSource>();
  }

  std::shared_ptr<Sprite> whole = MakeSprite("rock");
  std::shared_ptr<Sprite> struck = MakeSprite("rock_cracked");
};

TEST_F(ObstacleRockTest, StruckRockShowsItsCrackedSpriteAndSound) {
  SceneObject* copy = Take();
  auto& rock = *copy->GetComponent<ObstacleRock>();
  // Set by hand before the strike: Impacted must leave the layer alone, which the last check
  // confirms.
  copy->SetLayer(INVINSIBLE);
  rock.Impacted();
  EXPECT_EQ(rock.spriteRenderer->sprite, struck);
  EXPECT_EQ(copy->GetComponent<AudioSource>()->clip, rock.impactedSound);
  EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(copy->layer(), INVINSIBLE);
}

TEST_F(ObstacleRockTest, PooledAgainItIsWholeOnTheObstacleLayer) {
  SceneObject* copy = Take();
  auto& rock = *copy->GetComponent<ObstacleRock>();
  copy->SetLayer(INVINSIBLE);
  rock.Impacted();
  PoolAgain(copy);
  EXPECT_EQ(rock.spriteRenderer->sprite, whole);
  EXPECT_EQ(copy->layer(), OBSTACLE);
}

TEST_F(ObstacleRockTest, AnUnstruckRockKeepsTheSpriteItWasGiven) {
  SceneObject* copy = Take();
  auto& rock = *copy->GetComponent<ObstacleRock>();
  // A third sprite outside the sprites list, so that a reset to the first entry cannot go
  // unnoticed.
  const auto mossy = MakeSprite("rock_mossy");
  rock.spriteRenderer->sprite = mossy;
  PoolAgain(copy);
  EXPECT_EQ(rock.spriteRenderer->sprite, mossy);
}

}  // namespace
