/*
 * Checks the shared pool registry: creating it again keeps the first one, a taken name keeps its
 * first pool, and clearing the map leaves the copies in the scene. The registry is static, so the
 * fixture resets it before and after each test.
 */
#include "game/frame/pool_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

class PoolManagerTest : public ::testing::Test {
 protected:
  PoolManagerTest() {
    PoolManager::ResetForTests();
    icon = engine.CreateTemplateRoot("Icon");
    coin = engine.CreateTemplateRoot("Coin");
  }
  // The body runs before the members are destroyed, so the registry goes while the engine still
  // exists.
  ~PoolManagerTest() override { PoolManager::ResetForTests(); }

  Engine engine;
  LogCapture log;
  SceneObject* icon;
  SceneObject* coin;
};

TEST_F(PoolManagerTest, CreatingTwiceKeepsOneRegistryAndItsPools) {
  EXPECT_EQ(PoolManager::Instance(), nullptr);
  PoolManager::Create();
  PoolManager* first = PoolManager::Instance();
  ASSERT_NE(first, nullptr);
  first->CreatePool("powerupsIcon", icon, 4);

  PoolManager::Create();
  EXPECT_EQ(PoolManager::Instance(), first);
  ASSERT_TRUE(first->PoolCollection().contains("powerupsIcon"));
  EXPECT_EQ(first->PoolCollection().at("powerupsIcon").FreeCount(), 4u);
}

TEST_F(PoolManagerTest, ATakenNameKeepsItsFirstPoolAndMakesNoCopies) {
  PoolManager::Create();
  PoolManager& registry = *PoolManager::Instance();
  registry.CreatePool("powerupsIcon", icon, 2);
  // Copies become root objects of the active scene, so an unchanged count shows that the refused
  // pool made none of its five.
  const size_t roots = engine.activeScene()->GetRootObjects().size();

  registry.CreatePool("powerupsIcon", coin, 5);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"A pool with the same name has already been added: powerupsIcon"}));
  EXPECT_EQ(engine.activeScene()->GetRootObjects().size(), roots);
  Pooler& pool = registry.PoolCollection().at("powerupsIcon");
  EXPECT_EQ(pool.FreeCount(), 2u);
  EXPECT_EQ(pool.Get()->name(), "Icon");
}

TEST_F(PoolManagerTest, EmptyingTheMapDestroysNoCopies) {
  PoolManager::Create();
  PoolManager::Instance()->CreatePool("powerupsIcon", icon, 3);
  PoolManager::Instance()->PoolCollection().clear();
  // A step gives any postponed destruction time to happen; all three copies must still be there
  // after it.
  engine.Step(0.02f);
  EXPECT_EQ(engine.activeScene()->GetRootObjects().size(), 3u);
}
