/*
 * Drives a character into a trigger zone and checks which effects answer: obstacle animation,
 * growing line, sound and particle. The first contact of the character fires all four and sets
 * isTriggered; later contacts, and those of other objects, play just the particle. Switching the
 * zone object off and on arms it again.
 */
#include "game/obstacles/trigger_for_obstacle.h"

#include <gtest/gtest.h>

#include "dive_zone_fixture.h"
#include "engine/audio/audio_source.h"
#include "obstacle_fixture.h"

using namespace engine;

namespace {

class TriggerForObstacleTest : public obstacles_test::DiveZoneTest {
 protected:
  TriggerForObstacleTest() {
    source = zoneObject->AddComponent<AudioSource>();
    // Starts as looping so that the first test can see the zone turn it off.
    source->loop = true;
    zone->sound = obstacles_test::MakeSound("rustle");
    SceneObject* cactus = Child(*zoneObject, "Cactus");
    zone->obstacleAnimation = cactus->AddComponent<Animation>();
    zone->obstacleAnimation->clip = obstacles_test::MakeSlide("pop", 0.0f, 1.0f);
    // With automatic play off, a playing animation can only mean that the zone started it.
    zone->obstacleAnimation->playAutomatically = false;
  }

  // Takes the character back out of the zone and lets the zone's effects end.
  void LeaveZone() {
    character->transform().SetPosition({0.0f, 3.0f, 0.0f});
    body->SetVelocity({0.0f, 0.0f});
    engine.StepFrames(400, kFrame);
    // Effects left over from the first dive would look like a reaction to the second one, so all
    // three are stopped here.
    zone->particle->Stop(true);
    zone->obstacleAnimation->Stop();
    source->Stop();
  }

  AudioSource* source = nullptr;
};

TEST_F(TriggerForObstacleTest, TheCharacterFiresAnimationGrowthSoundAndParticle) {
  ASSERT_GT(DiveIntoZone(), 0.0);
  EXPECT_TRUE(zone->isTriggered);
  EXPECT_TRUE(zone->obstacleAnimation->isPlaying());
  EXPECT_EQ(ShownPoints(), 1);
  EXPECT_EQ(source->clip, zone->sound);
  EXPECT_FALSE(source->loop);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(zone->particle->isPlaying());
}

TEST_F(TriggerForObstacleTest, ASecondContactOfTheCharacterOnlyPlaysTheParticle) {
  ASSERT_GT(DiveIntoZone(), 0.0);
  engine.StepFrames(60, kFrame);
  LeaveZone();
  lineObject->SetActive(false);  // folded, to see whether it grows again
  lineObject->SetActive(true);

  ASSERT_GT(DiveIntoZone(), 0.0);
  EXPECT_TRUE(zone->particle->isPlaying());
  EXPECT_FALSE(zone->obstacleAnimation->isPlaying());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(ShownPoints(), 0);
}

TEST_F(TriggerForObstacleTest, AnyOtherObjectOnlyPlaysTheParticle) {
  // Moves the character off its own layer, so the zone no longer takes it for the character.
  character->SetLayer(0);
  ASSERT_GT(DiveIntoZone(), 0.0);
  EXPECT_FALSE(zone->isTriggered);
  EXPECT_FALSE(zone->obstacleAnimation->isPlaying());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(ShownPoints(), 0);
}

TEST_F(TriggerForObstacleTest, EnabledAgainTheZoneFiresAgain) {
  ASSERT_GT(DiveIntoZone(), 0.0);
  LeaveZone();
  lineObject->SetActive(false);
  lineObject->SetActive(true);
  // Disabling and enabling clears isTriggered, which is what lets the second dive fire everything
  // again.
  zoneObject->SetActive(false);
  zoneObject->SetActive(true);
  EXPECT_FALSE(zone->isTriggered);

  ASSERT_GT(DiveIntoZone(), 0.0);
  EXPECT_TRUE(zone->isTriggered);
  EXPECT_TRUE(zone->obstacleAnimation->isPlaying());
  EXPECT_EQ(ShownPoints(), 1);
}

}  // namespace
