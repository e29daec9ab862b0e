#include "game/framework/singleton.h"

#include <gtest/gtest.h>

#include "engine/reflect/type_registry.h"
#include "game/framework/persistent_singleton.h"

using namespace engine;
using RuraDARizoravor::Utilities::PersistentSingleton;
using RuraDARizoravor::Utilities::Singleton;

namespace {

class OneOfAKind : public Singleton<OneOfAKind> {
  NIMBORA_COMPONENT(OneOfAKind)
};

class KeptManager : public PersistentSingleton<KeptManager> {
  NIMBORA_COMPONENT(KeptManager)
 public:
  int built = 0;
  void Awake() override {
    PersistentSingleton<KeptManager>::Awake();
    ++built;  // its own creation work, which a duplicate does too
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(OneOfAKind, "test.OneOfAKind", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(KeptManager, "test.KeptManager", engine::Component)

TEST(Singleton, SecondInstanceDestroysItsOwnObjectAndLeavesInstance) {
  Engine engine;
  EXPECT_FALSE(OneOfAKind::InstanceExists());
  auto* first = SceneObject::Create("First")->AddComponent<OneOfAKind>();
  EXPECT_EQ(OneOfAKind::Instance(), first);

  Ref<SceneObject> second = SceneObject::Create("Second");
  second->AddComponent<OneOfAKind>();
  EXPECT_EQ(OneOfAKind::Instance(), first);
  EXPECT_TRUE(second);  // at the end of the frame
  engine.Step(0.02f);
  EXPECT_FALSE(second);
  EXPECT_EQ(OneOfAKind::Instance(), first);

  DestroyImmediate(first->sceneObject());
  EXPECT_FALSE(OneOfAKind::InstanceExists());
  auto* next = SceneObject::Create("Next")->AddComponent<OneOfAKind>();
  EXPECT_EQ(OneOfAKind::Instance(), next);
}

TEST(Singleton, RegistrationEndsWithTheEngine) {
  {
    Engine engine;
    SceneObject::Create("Only")->AddComponent<OneOfAKind>();
    EXPECT_TRUE(OneOfAKind::InstanceExists());
  }
  EXPECT_FALSE(OneOfAKind::InstanceExists());
}

TEST(PersistentSingleton, KeepsItsObjectAcrossLoadsAndDuplicatesStillBuild) {
  Engine engine;
  Scene& start = engine.CreateScene("Start");
  engine.SetActiveScene(start);
  SceneObject* root = SceneObject::Create("Data");
  SceneObject* holder = SceneObject::Create("Manager");
  holder->transform().SetParent(&root->transform());
  auto* manager = holder->AddComponent<KeptManager>();
  EXPECT_TRUE(root->scene()->isPersistent());

  Ref<SceneObject> duplicate = SceneObject::Create("Duplicate");
  auto* second = duplicate->AddComponent<KeptManager>();
  EXPECT_TRUE(duplicate->scene()->isPersistent());
  EXPECT_EQ(second->built, 1);

  engine.UnloadScene(start);
  engine.Step(0.02f);
  EXPECT_FALSE(duplicate);
  EXPECT_FALSE(holder->IsDestroyed());
  EXPECT_EQ(KeptManager::Instance(), manager);
  EXPECT_EQ(manager->built, 1);
}
