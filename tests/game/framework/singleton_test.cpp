/*
 * Checks the rule of one instance per manager type: the first to wake is registered, and a later
 * one destroys its own object at the end of the frame and leaves the registration alone. The
 * persistent variant also moves its root object to the persistent scene, so it outlives a scene
 * change. Two tests record callbacks by object name in a shared list and compare the whole
 * sequence, which shows what a doomed object's components still receive.
 */
#include "game/framework/singleton.h"

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/reflect/type_registry.h"
#include "game/framework/persistent_singleton.h"
#include "support/temp_content.h"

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
    // The override replaces the base class's Awake, so it has to call it itself for the singleton
    // handling to run.
    PersistentSingleton<KeptManager>::Awake();
    ++built;  // its own creation work, which a duplicate does too
  }
};

// Every callback a manager or its neighbours get after the creation step, by object name.
std::vector<std::string> g_calls;

// Leaves Awake alone, since an override would shut out the base class's own; only the later
// callbacks are noted.
class NotedManager : public Singleton<NotedManager> {
  NIMBORA_COMPONENT(NotedManager)
 public:
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void Note(const char* what) { g_calls.push_back(name() + "." + what); }
};

class Neighbour : public Component {
  NIMBORA_COMPONENT(Neighbour)
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // The extra word tells a neighbour's calls from those of a manager on the same object.
  void Note(const char* what) { g_calls.push_back(name() + "/neighbour." + what); }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(OneOfAKind, "test.OneOfAKind", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(KeptManager, "test.KeptManager", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(NotedManager, "test.NotedManager", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(Neighbour, "test.SingletonNeighbour", engine::Component)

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

  // Destroying the registered instance frees the place, so the next one created can take it.
  DestroyImmediate(first->sceneObject());
  EXPECT_FALSE(OneOfAKind::InstanceExists());
  auto* next = SceneObject::Create("Next")->AddComponent<OneOfAKind>();
  EXPECT_EQ(OneOfAKind::Instance(), next);
}

TEST(Singleton, RegistrationEndsWithTheEngine) {
  {
    // The inner scope ends the engine while the test goes on; a registration left behind would
    // point to a destroyed component.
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
  // The manager sits on a child, so the check below shows that the whole tree moves with its root.
  holder->transform().SetParent(&root->transform());
  auto* manager = holder->AddComponent<KeptManager>();
  EXPECT_TRUE(root->scene()->isPersistent());

  Ref<SceneObject> duplicate = SceneObject::Create("Duplicate");
  auto* second = duplicate->AddComponent<KeptManager>();
  // The duplicate moves too, so unloading the start scene does not remove it; it goes by its own
  // destruction.
  EXPECT_TRUE(duplicate->scene()->isPersistent());
  EXPECT_EQ(second->built, 1);

  engine.UnloadScene(start);
  engine.Step(0.02f);
  EXPECT_FALSE(duplicate);
  EXPECT_FALSE(holder->IsDestroyed());
  EXPECT_EQ(KeptManager::Instance(), manager);
  EXPECT_EQ(manager->built, 1);
}

TEST(Singleton, ADuplicateDestroyedAtWakeUpIsNeverStartedNorUpdated) {
  // The list is global and keeps its entries between tests, so each test that reads it starts by
  // clearing it.
  g_calls.clear();
  Engine engine;
  SceneObject::Create("First")->AddComponent<NotedManager>();
  // The neighbour before the duplicate wakes first; the one after it finds the object doomed.
  SceneObject* second = SceneObject::Create("Second");
  // Built while inactive, the three components wake together, in the order they were added, when
  // the object is switched on.
  second->SetActive(false);
  second->AddComponent<Neighbour>();
  second->AddComponent<NotedManager>();
  second->AddComponent<Neighbour>();
  second->SetActive(true);
  engine.StepFrames(2, 0.02f);

  // In the first frame the first manager starts and updates, then the second object is destroyed.
  // Only its first neighbour had woken, so there is one OnDestroy, and the duplicate manager and
  // the other neighbour leave no entry.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"First.OnEnable", "Second/neighbour.Awake",
                                               "Second/neighbour.OnEnable", "First.Start", "First.Update",
                                               "Second/neighbour.OnDestroy", "First.Update"}));
}

TEST(PersistentSingleton, ADuplicateFromASceneOpenedAgainIsNeverStarted) {
  g_calls.clear();
  test::TempContent content;
  // The manager is listed before the neighbour, so on the second load it dooms the object before
  // the neighbour wakes.
  content.Scene("Start", R"({"objects": [{"name": "Data", "components": [
      {"type": "test.KeptManager"}, {"type": "test.SingletonNeighbour"}]}]})");
  Engine engine;
  SceneManager::Get().LoadScene("Start");
  KeptManager* first = KeptManager::Instance();
  engine.Step(0.02f);
  SceneManager::Get().LoadScene("Start");  // the start scene again, as going back to it would
  engine.StepFrames(2, 0.02f);

  EXPECT_EQ(KeptManager::Instance(), first);
  // One frame and then two more give three updates, all from the first object; a neighbour woken
  // by the second load would add its own Awake.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Data/neighbour.Awake", "Data/neighbour.OnEnable",
                                               "Data/neighbour.Start", "Data/neighbour.Update",
                                               "Data/neighbour.Update", "Data/neighbour.Update"}));
}
