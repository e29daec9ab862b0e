/*
 * Checks an obstacle that swaps its sprite when struck and moves its additional objects to another
 * layer. The fixture builds a template, and the tests work on a copy taken from the pool, so the
 * assertions are about the copy's state rather than the template's. A strike goes through
 * Impacted; PoolAgain then disables and re-enables the same copy, which is when the first sprite,
 * the first pose and the layers have to come back.
 */
#include "game/obstacles/obstacle_dynamic.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/obstacles/collision_layers.h"
#include "obstacle_fixture.h"

using namespace engine;
using obstacles_test::MakeSprite;

namespace {

class ObstacleDynamicTest : public obstacles_test::PooledObstacleTest {
 protected:
  ObstacleDynamicTest() {
    original->SetLayer(OBSTACLE);
    auto* dynamic = original->AddComponent<ObstacleDynamic>();
    dynamic->spriteRenderer = original->AddComponent<SpriteRenderer>();
    dynamic->spriteRenderer->sprite = whole;
    dynamic->sprites = {whole, struck};
    dynamic->particle = AddEffect(*original);
    dynamic->anim = original->AddComponent<Animation>();
    dynamic->anim->clip = obstacles_test::MakeSlide("sway", 0.0f, 4.0f);
    dynamic->anim->playAutomatically = false;
    dynamic->impactedSound = obstacles_test::MakeSound("snap");
    original->AddComponent<AudioSource>();
    dynamic->isUseAddObjects = true;
    for (const char* name : {"Left", "Right"}) {
      SceneObject* part = AddChild(*original, name);
      part->SetLayer(OBSTACLE);
      // The list holds the template's own children, so a copy must point at its matching children
      // instead; the strike test checks this with IsChildOf.
      dynamic->additionalObjects.push_back(part);
    }
  }

  static ObstacleDynamic& Dynamic(SceneObject* copy) { return *copy->GetComponent<ObstacleDynamic>(); }

  std::shared_ptr<Sprite> whole = MakeSprite("cactus");
  std::shared_ptr<Sprite> struck = MakeSprite("cactus_broken");
};

TEST_F(ObstacleDynamicTest, StruckItChangesSpritePlaysOnlyTheSoundAndTakesItsPartsAlong) {
  SceneObject* copy = Take();
  ObstacleDynamic& dynamic = Dynamic(copy);
  dynamic.Impacted();
  EXPECT_EQ(dynamic.spriteRenderer->sprite, struck);
  EXPECT_FALSE(dynamic.anim->isPlaying()) << "the impact leaves the animated pose alone";
  EXPECT_EQ(copy->GetComponent<AudioSource>()->clip, dynamic.impactedSound);
  EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
  for (const auto& part : dynamic.additionalObjects) {
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->transform().IsChildOf(copy->transform())) << "the copy's own parts";
    EXPECT_EQ(part->layer(), INVINSIBLE) << part->name();
  }
}

TEST_F(ObstacleDynamicTest, PooledAgainItIsWholeInItsFirstPoseWithItsPartsBackOnTheObstacleLayer) {
  SceneObject* copy = Take();
  ObstacleDynamic& dynamic = Dynamic(copy);
  dynamic.anim->Play();
  dynamic.particle->Play();
  // Five steps of 0.1 s reach the middle of the one-second slide from 0 to 4, so x is 2 and the
  // later return to 0 shows a real reset.
  engine.StepFrames(5, 0.1f);
  ASSERT_NEAR(copy->transform().localPosition().x, 2.0f, 1e-3f);
  copy->SetLayer(INVINSIBLE);
  dynamic.Impacted();

  PoolAgain(copy);
  EXPECT_EQ(copy->layer(), OBSTACLE);
  EXPECT_EQ(dynamic.spriteRenderer->sprite, whole);
  EXPECT_FALSE(dynamic.particle->isPlaying());
  EXPECT_NEAR(copy->transform().localPosition().x, 0.0f, 1e-5f);
  for (const auto& part : dynamic.additionalObjects) EXPECT_EQ(part->layer(), OBSTACLE) << part->name();
}

TEST_F(ObstacleDynamicTest, WithoutAdditionalObjectsInUseItsPartsKeepTheirLayers) {
  original->GetComponent<ObstacleDynamic>()->isUseAddObjects = false;
  SceneObject* copy = Take();
  ObstacleDynamic& dynamic = Dynamic(copy);
  // COIN is a layer that neither the strike nor the reset would give, so a wrong write in either
  // step shows up on this part.
  dynamic.additionalObjects[1]->SetLayer(COIN);
  dynamic.Impacted();
  PoolAgain(copy);
  EXPECT_EQ(dynamic.additionalObjects[0]->layer(), OBSTACLE);
  EXPECT_EQ(dynamic.additionalObjects[1]->layer(), COIN);
}

}  // namespace
