/*
 * Checks an obstacle drawn as a line, whose look changes through the texture of its material
 * instead of a sprite. The fixture gives the template a shared material, and the tests strike a
 * pooled copy and return it to the pool. The new texture must land on the copy's own material and
 * leave the shared one as it was.
 */
#include "game/obstacles/obstacle_growing.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/obstacles/collision_layers.h"
#include "obstacle_fixture.h"

using namespace engine;

namespace {

class ObstacleGrowingTest : public obstacles_test::PooledObstacleTest {
 protected:
  ObstacleGrowingTest() {
    original->SetLayer(OBSTACLE);
    auto* growing = original->AddComponent<ObstacleGrowing>();
    growing->line = AddChild(*original, "Line")->AddComponent<LineRenderer>();
    growing->line->sharedMaterial = shared;
    growing->mainTexture = {whole, struck};
    growing->impactedSound = obstacles_test::MakeSound("snap");
    original->AddComponent<AudioSource>();
  }

  std::shared_ptr<Texture> whole = Texture::Solid("vine", Color{0.2f, 0.8f, 0.2f, 1.0f});
  std::shared_ptr<Texture> struck = Texture::Solid("vine_broken", Color{0.5f, 0.4f, 0.2f, 1.0f});
  // The initialiser reads whole, so this member must stay declared after it; members are
  // initialised in declaration order.
  std::shared_ptr<Material> shared = [this] {
    auto m = std::make_shared<Material>();
    m->name = "vine";
    m->mainTexture = whole;
    return m;
  }();
};

TEST_F(ObstacleGrowingTest, StruckLineShowsItsStruckTextureOnItsOwnMaterial) {
  SceneObject* copy = Take();
  auto& growing = *copy->GetComponent<ObstacleGrowing>();
  growing.Impacted();
  EXPECT_EQ(growing.line->material()->mainTexture, struck);
  EXPECT_EQ(shared->mainTexture, whole) << "other lines sharing the material keep their look";
  EXPECT_EQ(copy->GetComponent<AudioSource>()->clip, growing.impactedSound);
}

TEST_F(ObstacleGrowingTest, PooledAgainItIsWholeOnTheObstacleLayer) {
  SceneObject* copy = Take();
  auto& growing = *copy->GetComponent<ObstacleGrowing>();
  // Moved off OBSTACLE by hand, so that the layer check after pooling cannot pass merely because
  // the layer never changed.
  copy->SetLayer(INVINSIBLE);
  growing.Impacted();
  PoolAgain(copy);
  EXPECT_EQ(copy->layer(), OBSTACLE);
  EXPECT_EQ(growing.line->material()->mainTexture, whole);
}

}  // namespace
