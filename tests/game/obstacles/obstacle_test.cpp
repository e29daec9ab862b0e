/*
 * Checks what the obstacle types share: the base Impacted, run through a minimal subclass, and the
 * Spawn call with a segment and a position, which the listed types refuse with a logic_error. The
 * base impact finds an animation below the object, but takes the audio source from the object
 * itself. The sound step needs an impact sound; without one the source goes on with its clip and
 * loop setting.
 */
#include "game/obstacles/obstacle.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "game/obstacles/coin_folded.h"
#include "game/obstacles/obstacle_bird.h"
#include "game/obstacles/obstacle_dynamic.h"
#include "game/obstacles/obstacle_growing.h"
#include "game/obstacles/obstacle_rock.h"
#include "game/obstacles/obstacle_rock_snake.h"
#include "obstacle_fixture.h"

using namespace engine;
using obstacles_test::MakeSound;

namespace {

// The base impact alone, on an obstacle that adds nothing to it.
class PlainObstacle : public Obstacle {
 public:
  void Spawn(TrackSegment*, float) override {}
};

struct SpawnCase {
  const char* type;
  std::function<Obstacle*(SceneObject&)> add;
};

class ObstacleSpawnTest : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(ObstacleSpawnTest, DiveObstaclesRefuseTheLanePlacement) {
  Engine engine;
  SceneObject* holder = engine.CreateTemplateRoot(GetParam().type);
  Obstacle* obstacle = GetParam().add(*holder);
  try {
    // A null segment is enough because the call is expected to throw; if it returns instead,
    // ADD_FAILURE records the failure.
    obstacle->Spawn(nullptr, 0.5f);
    ADD_FAILURE() << GetParam().type << " accepted a lane placement";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "not implemented");
  }
}

// Gives the different component types one signature, so that each instantiation fits
// SpawnCase::add; the returned T pointer converts to its Obstacle base.
template <class T>
Obstacle* Add(SceneObject& o) {
  return o.AddComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(EveryDiveObstacle, ObstacleSpawnTest,
                         ::testing::Values(SpawnCase{"ObstacleBird", Add<ObstacleBird>},
                                           SpawnCase{"ObstacleDynamic", Add<ObstacleDynamic>},
                                           SpawnCase{"ObstacleRock", Add<ObstacleRock>},
                                           SpawnCase{"ObstacleRockSnake", Add<ObstacleRockSnake>},
                                           SpawnCase{"ObstacleGrowing", Add<ObstacleGrowing>},
                                           SpawnCase{"Coin_Folded", Add<Coin_Folded>}),
                         [](const auto& info) { return std::string(info.param.type); });

class BaseImpactTest : public ::testing::Test {
 protected:
  BaseImpactTest() {
    // Kept inactive while it is put together, so that the source wakes with its clip and loop
    // already set and is playing when the tests begin.
    obstacle->SetActive(false);
    source = obstacle->AddComponent<AudioSource>();
    source->clip = hum;
    source->loop = true;
    SceneObject* crack = SceneObject::Create("crack");
    crack->transform().SetParent(&obstacle->transform(), false);
    animation = crack->AddComponent<Animation>();
    animation->clip = obstacles_test::MakeSlide("crack", 0.0f, 1.0f);
    // The animation must not start by itself, or finding it playing after the strike would prove
    // nothing.
    animation->playAutomatically = false;
    plain = obstacle->AddComponent<PlainObstacle>();
    obstacle->SetActive(true);
  }

  Engine engine;
  SceneObject* obstacle = SceneObject::Create("obstacle");
  std::shared_ptr<AudioClip> hum = MakeSound("hum");
  AudioSource* source = nullptr;
  Animation* animation = nullptr;
  PlainObstacle* plain = nullptr;
};

TEST_F(BaseImpactTest, PlaysTheFirstAnimationBelowAndRestartsTheSourceOnceWithTheImpactSound) {
  ASSERT_TRUE(source->isPlaying());
  ASSERT_FALSE(animation->isPlaying());
  plain->impactedSound = MakeSound("thud");
  plain->Impacted();
  EXPECT_TRUE(animation->IsPlaying("crack"));
  EXPECT_EQ(source->clip, plain->impactedSound);
  EXPECT_FALSE(source->loop);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(BaseImpactTest, WithoutAnImpactSoundTheSourceKeepsWhatItPlays) {
  plain->Impacted();
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_EQ(source->clip, hum);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());
}

TEST(BaseImpact, AnObjectWithoutAnimationOrSourceOnlyIgnoresThoseSteps) {
  Engine engine;
  SceneObject* obstacle = SceneObject::Create("bare");
  auto* plain = obstacle->AddComponent<PlainObstacle>();
  plain->impactedSound = MakeSound("thud");
  SceneObject* child = SceneObject::Create("speaker");
  child->transform().SetParent(&obstacle->transform(), false);
  // The source sits on the child, while the obstacle itself has neither an animation nor a source.
  // The strike has to run through without either, and must not search the children for a source as
  // it does for an animation.
  auto* childSource = child->AddComponent<AudioSource>();
  plain->Impacted();
  EXPECT_FALSE(childSource->isPlaying()) << "the sound plays on the obstacle's own source only";
}

}  // namespace
