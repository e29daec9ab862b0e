/*
 * Tests that a Pool fills itself with inactive copies when it starts, and that Activate turns on
 * one copy per call. The fixture puts the pool on an inactive object, so a test can set templates
 * and size before Fill activates the object and steps one frame. The tests then look straight into
 * the pool's list of copies.
 */
#include "game/frame/pool.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using namespace engine;

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    // A fixed seed makes random choices repeat on each run; the six-copy test needs both template
    // names to turn up.
    Random::InitState(7);
    holder = SceneObject::Create("Birds");
    holder->transform().SetPosition({0, 5, 0});
    holder->SetActive(false);
    pool = holder->AddComponent<Pool>();
  }

  void Fill(std::vector<std::string> names, int poolSize) {
    for (const std::string& name : names) pool->obj.push_back(engine.CreateTemplateRoot(name));
    pool->poolSize = poolSize;
    holder->SetActive(true);
    engine.Step(0.02f);  // Start makes the copies
  }

  Engine engine;
  LogCapture log;
  SceneObject* holder;
  Pool* pool;
};

TEST_F(PoolTest, StartMakesInactiveCopiesOfTheTemplatesUnderItsObject) {
  Fill({"Bird", "Cactus"}, 6);
  ASSERT_EQ(pool->Obstacle.size(), 6u);
  std::set<std::string> seen;
  for (const Ref<SceneObject>& copy : pool->Obstacle) {
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    seen.insert(copy->name());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Bird", "Cactus"}));
}

TEST_F(PoolTest, ActivateTurnsOnTheFirstInactiveCopyAmongTheFirstPoolSize) {
  Fill({"Bird"}, 3);
  pool->poolSize = 2;  // the third copy is out of reach now
  // With copy 0 already on, the first Activate has to skip it and take copy 1.
  pool->Obstacle[0]->SetActive(true);

  pool->Activate();
  EXPECT_TRUE(pool->Obstacle[1]->activeSelf());
  pool->Activate();  // all reachable copies are active: nothing happens
  EXPECT_TRUE(pool->Obstacle[0]->activeSelf());
  EXPECT_TRUE(pool->Obstacle[1]->activeSelf());
  EXPECT_FALSE(pool->Obstacle[2]->activeSelf());
}

TEST_F(PoolTest, NoTemplatesLogsAndMakesNothing) {
  Fill({}, 3);
  EXPECT_TRUE(pool->Obstacle.empty());
  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"The pool has no templates to copy"}));
  // There is no copy to search, so the call has only to return.
  pool->Activate();
}
