// The level-content components: a part's path, the spawn system, the spawner, the spawn script.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/run/level_part.h"
#include "game/run/spawn_script.h"
#include "game/run/spawn_system.h"
#include "game/run/spawner.h"

namespace {

class LevelContentTest : public ::testing::Test {
 protected:
  // Parents without keeping the world placement and then sets the local position, so the
  // coordinates in the tests are relative to the parent.
  engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name,
                             engine::Vec3 position = {}) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    o->transform().SetLocalPosition(position);
    return o;
  }
  engine::Engine engine;
};

}  // namespace

TEST_F(LevelContentTest, APartMakesItsRootsAndFollowsItsPath) {
  engine::SceneObject* object = engine::SceneObject::Create("Part");
  auto* part = object->AddComponent<LevelPart>();
  // The roots must exist as soon as the component is added; no frame has run yet.
  ASSERT_TRUE(part->objectRoot);
  EXPECT_EQ(part->objectRoot->name(), "ObjectRoot");
  EXPECT_EQ(part->collectibleTransform->transform().parent(), &part->objectRoot->transform());
  EXPECT_EQ(part->collectibleTransform->name(), "Collectibles");

  engine::SceneObject* path = Child(object, "Path");
  Child(path, "A", {0, 0, 0});
  Child(path, "B", {0, -10, 0});
  Child(path, "C", {4, -10, 0});
  part->pathParent = path;
  // Set by hand to a value other than the path's real length of 10 + 4 = 14, so it shows which
  // calls use it.
  part->m_WorldLength = 20.0f;
  // The path is divided by segments, not by length: each of the two legs gets half of t. So 0.25
  // is halfway down the first leg at y = -5, and 0.75 is halfway along the shorter second one at x
  // = 2. Values outside 0 to 1 are held at the ends.
  const struct {
    float t;
    engine::Vec3 at;
  } cases[] = {{-1.0f, {0, 0, 0}},   {0.0f, {0, 0, 0}},   {0.25f, {0, -5, 0}}, {0.5f, {0, -10, 0}},
               {0.75f, {2, -10, 0}}, {1.0f, {4, -10, 0}}, {3.0f, {4, -10, 0}}};
  for (const auto& c : cases) {
    const engine::Vec3 at = part->GetPointAt(c.t).first;
    EXPECT_NEAR(at.x, c.at.x, 1e-4f) << c.t;
    EXPECT_NEAR(at.y, c.at.y, 1e-4f) << c.t;
  }
  // 5 of the 20 world units is t = 0.25, the point at y = -5 from the table.
  EXPECT_NEAR(part->GetPointAtInWorldUnit(5.0f).first.y, -5.0f, 1e-4f);
  part->pathParent.reset();
  // Without a path the result is the zero vector, not an error.
  EXPECT_EQ(part->GetPointAt(0.5f).first, engine::Vec3(0.0f));
}

TEST_F(LevelContentTest, TheSpawnSystemActivatesOnlyInactiveItemsAndStopsWhenAllAre) {
  // A fixed seed makes the random picks the same in each run.
  engine::Random::InitState(2);
  engine::SceneObject* object = engine::SceneObject::Create("Spawns");
  auto* spawns = object->AddComponent<SpawnSystem>();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* item = Child(object, "Item");
    // Only the middle item starts active, so exactly two are left to activate.
    item->SetActive(i == 1);
    spawns->spawnItems.push_back(item);
  }
  spawns->Init();
  // Two calls must be enough for two inactive items: a pick that fell on an active item and did
  // nothing would leave one behind.
  spawns->EndPoint().Invoke();
  spawns->EndPoint().Invoke();
  for (const auto& item : spawns->spawnItems) EXPECT_TRUE(item->activeSelf());
  // Item 1 was active from the start, so it cannot have been the one picked.
  EXPECT_NE(spawns->LevelPart(), 1);
  spawns->EndPoint().Invoke();  // nothing left to activate: returns
}

TEST_F(LevelContentTest, TheSpawnScriptActivatesTheFirstInactiveOfItsFirstCopies) {
  engine::SceneObject* object = engine::SceneObject::Create("Script");
  auto* script = object->AddComponent<SpawnScript>();
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* copy = Child(object, "Copy");
    // Copy 0 starts active, so the first call has to pass over it and take copy 1.
    copy->SetActive(i == 0);
    script->Obstacle.push_back(copy);
  }
  script->Activate();
  EXPECT_TRUE(script->Obstacle[1]->activeSelf());
  // One call activates one copy; copy 2 has to wait for the next call.
  EXPECT_FALSE(script->Obstacle[2]->activeSelf());
  script->Activate();
  script->Activate();  // the first three are active: the fourth is beyond poolSize
  EXPECT_FALSE(script->Obstacle[3]->activeSelf());
}

TEST_F(LevelContentTest, TheSpawnerMakesAnEnemyAfterItsDelayAndThenEveryInterval) {
  engine::SceneObject* enemy = engine.CreateTemplateRoot("Bird");
  engine::SceneObject* object = engine::SceneObject::Create("Nest");
  object->transform().SetPosition({3, -7, 0});
  auto* spawner = object->AddComponent<Spawner>();
  spawner->enemies = {enemy};
  // Counts root objects by the beginning of their name, so a copy with something added to its name
  // still counts. The template itself is not among the scene's roots, as the first count of 0
  // shows.
  auto birds = [] {
    int n = 0;
    for (engine::SceneObject* root : engine::Engine::Get().activeScene()->GetRootObjects())
      if (root->name().starts_with("Bird")) ++n;
    return n;
  };
  engine.StepFrames(29, 0.1f);  // 2.9 s
  EXPECT_EQ(birds(), 0);
  // This makes 3.1 s in all. Checking at 2.9 and 3.1 s leaves room for rounding in the summed
  // frame times.
  engine.StepFrames(2, 0.1f);
  EXPECT_EQ(birds(), 1);
  engine.StepFrames(50, 0.1f);  // 5 s later
  EXPECT_EQ(birds(), 2);
}
