/*
 * Checks how templates are copied and copies given back, with and without a pool manager. Without
 * one, a request makes a plain copy and giving it back destroys it; with one, copies of a poolable
 * template wait inactive under the manager's object. The fixture holds the template and a list
 * object, and a test that wants a manager calls MakeManager, which also runs the frame in which
 * the listed pools are made.
 */
#include "game/framework/poolable.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/framework/framework_pool_manager.h"

using namespace engine;
using RuraDARizoravor::Experemental::Utilities::Poolable;
using RuraDARizoravor::Utilities::PoolManager;

class PoolableTest : public ::testing::Test {
 protected:
  PoolableTest() {
    entry = engine.CreateTemplateRoot("Entry");
    entryPoolable = entry->AddComponent<Poolable>();
    list = SceneObject::Create("List");
  }

  PoolManager* MakeManager(std::vector<Ref<Poolable>> poolables) {
    managerObject = SceneObject::Create("PoolManager");
    // While the object is inactive the component's callbacks are held back, so the list is filled
    // in before the manager wakes.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<PoolManager>();
    manager->poolables = std::move(poolables);
    managerObject->SetActive(true);
    engine.Step(0.02f);  // Start makes the listed pools
    return manager;
  }

  // Counts the copies waiting in pools. It reads managerObject, which is null until MakeManager
  // has run.
  int InactiveChildrenOfManager() const {
    int count = 0;
    for (const auto& child : managerObject->children()) count += child->activeSelf() ? 0 : 1;
    return count;
  }

  Engine engine;
  SceneObject* entry;
  Poolable* entryPoolable;
  SceneObject* list;
  SceneObject* managerObject = nullptr;
};

TEST_F(PoolableTest, WithoutAManagerCopiesArePlainAndTryPoolDestroysThem) {
  auto* copy = Poolable::TryGetPoolable<Poolable>(entry);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, entryPoolable);
  EXPECT_EQ(copy->pool, nullptr);
  EXPECT_TRUE(copy->sceneObject().activeInHierarchy());

  // The reference turns false once the object is destroyed, which a raw pointer could not show.
  Ref<SceneObject> object = &copy->sceneObject();
  Poolable::TryPool(object.get());
  engine.Step(0.02f);
  EXPECT_FALSE(object);
}

TEST_F(PoolableTest, ListedTemplatesArePooledAtStartAndCopiesComeBack) {
  // Must be set before MakeManager, whose step makes the pool with this capacity.
  entryPoolable->initialPoolCapacity = 3;
  MakeManager({entryPoolable});
  EXPECT_EQ(InactiveChildrenOfManager(), 3);

  auto* copy = Poolable::TryGetPoolable<Poolable>(entry);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->pool, nullptr);
  EXPECT_TRUE(copy->sceneObject().activeInHierarchy());
  EXPECT_EQ(copy->sceneObject().parentObject(), managerObject);
  // The copy taken stays a child of the manager but is active, so 3 - 1 = 2 are left waiting.
  EXPECT_EQ(InactiveChildrenOfManager(), 2);

  // Moves the copy away as a user would, so that the return has to bring it back under the
  // manager.
  copy->transform().SetParent(&list->transform(), false);
  Poolable::TryPool(&copy->sceneObject());
  EXPECT_EQ(copy->sceneObject().parentObject(), managerObject);
  EXPECT_FALSE(copy->sceneObject().activeSelf());
  EXPECT_EQ(InactiveChildrenOfManager(), 3);
  // The copy returned last is the first to go out again.
  EXPECT_EQ(Poolable::TryGetPoolable(entry), &copy->sceneObject());
}

TEST_F(PoolableTest, UnlistedTemplateGetsItsPoolOnFirstRequest) {
  PoolManager* manager = MakeManager({});
  EXPECT_EQ(managerObject->children().size(), 0u);
  Poolable* copy = manager->GetPoolable(entryPoolable);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(managerObject->children().size(), 10u);  // the default capacity, made at once
  // One of the ten is active and in use.
  EXPECT_EQ(InactiveChildrenOfManager(), 9);

  manager->ReturnPoolable(copy);
  EXPECT_EQ(InactiveChildrenOfManager(), 10);
}

TEST_F(PoolableTest, ObjectWithoutPoolableIsCopiedPlainEvenWithAManager) {
  MakeManager({entryPoolable});
  SceneObject* plainTemplate = engine.CreateTemplateRoot("Plain");
  SceneObject* copy = Poolable::TryGetPoolable(plainTemplate);
  ASSERT_NE(copy, nullptr);
  // A pooled copy would have the manager's object as its parent.
  EXPECT_EQ(copy->parentObject(), nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(PoolableTest, CopiesOutliveTheirManagerWithoutAPool) {
  Scene& menu = engine.CreateScene("Menu");
  // The manager is created in the active scene, so this has to come first for unloading the menu
  // to take the manager with it.
  engine.SetActiveScene(menu);
  MakeManager({entryPoolable});
  auto* copy = Poolable::TryGetPoolable<Poolable>(entry);
  copy->transform().SetParent(&list->transform(), false);  // the list lives in another scene

  engine.UnloadScene(menu);
  EXPECT_FALSE(PoolManager::InstanceExists());
  // With its pool link cleared, the copy is destroyed by TryPool below, just as if there had never
  // been a manager.
  EXPECT_EQ(copy->pool, nullptr);
  Ref<SceneObject> object = &copy->sceneObject();
  Poolable::TryPool(object.get());
  engine.Step(0.02f);
  EXPECT_FALSE(object);
}
