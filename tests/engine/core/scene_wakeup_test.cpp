// A scene's objects count as active from the moment it opens, before their own callbacks run.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflect/type_registry.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Woken late; notes what reached it, and when.
class Sleeper : public Component {
  NIMBORA_COMPONENT(Sleeper)
 public:
  // Entries are in order of arrival, so a test can tell a call that came before Awake from one
  // after it.
  std::vector<std::string> seen;
  int ticks = 0;
  // The text records the state at the moment of the call: "poke before wake" means the component
  // was reached before it was active and enabled.
  void Poke() { seen.push_back(isActiveAndEnabled() ? "poke when live" : "poke before wake"); }
  void Awake() override { seen.push_back("Awake"); }
  void OnEnable() override { seen.push_back("OnEnable"); }
  void Start() override { seen.push_back("Start"); }
};

// Started on the same Sleeper it counts for, so the component that owns the routine is also the
// one its reference points to.
Routine Tick(Sleeper& sleeper) {
  for (;;) {
    ++sleeper.ticks;
    co_await NextFrame{};
  }
}

// Woken first; reaches into the later objects while it is being enabled, as a manager does.
class EarlyManager : public Component {
  NIMBORA_COMPONENT(EarlyManager)
 public:
  std::vector<Ref<Sleeper>> sleepers;
  Ref<SceneObject> toHide;  // deactivated before it wakes
  std::vector<bool> activeWhenEnabled;
  std::vector<bool> routineStarted;

  // For each sleeper it notes whether the object counts as active, calls into it, then starts a
  // routine on it. The results go into lists because the test can look only after loading has
  // finished.
  void OnEnable() override {
    for (const Ref<Sleeper>& s : sleepers) {
      activeWhenEnabled.push_back(s->sceneObject().activeInHierarchy());
      s->Poke();
      routineStarted.push_back(static_cast<bool>(s->StartRoutine("Tick", Tick(*s))));
    }
    // Comes while Hidden is still waiting for its turn to wake, which is the case the end of the
    // test looks at. The reference may be empty, hence the check.
    if (toHide) toHide->SetActive(false);
  }
  static void Reflect(TypeBuilder<EarlyManager>& t) {
    // These names are the keys used under "fields" in the scene text, so both have to change
    // together.
    t.Field("sleepers", &EarlyManager::sleepers).Field("toHide", &EarlyManager::toHide);
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Sleeper, "test.Sleeper", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(EarlyManager, "test.EarlyManager", engine::Component)

class SceneWakeupTest : public ::testing::Test {
 protected:
  test::TempContent content;
  Engine engine;
  // Capturing before a scene is loaded lets the test also claim that loading logged nothing.
  LogCapture log;
};

TEST_F(SceneWakeupTest, AManagerWokenFirstReachesObjectsThatWakeAfterIt) {
  // Manager is listed first so that it wakes before the objects it refers to. References are
  // written as object paths, "Menus/Shop" being a nested one, and fill Ref<Sleeper> as well as
  // Ref<SceneObject> fields.
  content.Scene("Main", R"({"objects": [
      {"name": "Manager", "components": [{"type": "test.EarlyManager",
          "fields": {"sleepers": ["Loadout", "Menus/Shop"], "toHide": "Hidden"}}]},
      {"name": "Loadout", "components": [{"type": "test.Sleeper"}]},
      {"name": "Menus", "children": [{"name": "Shop", "components": [{"type": "test.Sleeper"}]}]},
      {"name": "Hidden", "components": [{"type": "test.Sleeper"}]}]})");
  SceneManager::Get().LoadScene("Main");

  auto* manager = SceneObject::Find("Manager")->GetComponent<EarlyManager>();
  EXPECT_EQ(manager->activeWhenEnabled, (std::vector<bool>{true, true}));
  EXPECT_EQ(manager->routineStarted, (std::vector<bool>{true, true}));
  for (const Ref<Sleeper>& s : manager->sleepers) {
    SCOPED_TRACE(s->sceneObject().Path());
    // The poke arrives first, then the normal wake-up. Start is absent because no frame has run
    // yet.
    EXPECT_EQ(s->seen, (std::vector<std::string>{"poke before wake", "Awake", "OnEnable"}));
    EXPECT_EQ(s->ticks, 1) << "a routine runs to its first wait at once";
  }
  // One tick at the start plus three frames gives 4. Start is last in the list, as nothing after
  // it adds an entry.
  engine.StepFrames(3, kFrame);
  for (const Ref<Sleeper>& s : manager->sleepers) {
    EXPECT_EQ(s->seen.back(), "Start");
    EXPECT_EQ(s->ticks, 4) << "the routine lives on once its owner has woken";
  }

  // Deactivated before its turn: it does not wake until it is activated again.
  SceneObject* hidden = engine.activeScene()->FindRoot("Hidden");
  auto* late = hidden->GetComponent<Sleeper>();
  // Empty means that Awake was held back too, not just OnEnable.
  EXPECT_TRUE(late->seen.empty());
  hidden->SetActive(true);
  EXPECT_EQ(late->seen, (std::vector<std::string>{"Awake", "OnEnable"}));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
}

namespace {

// Looks at its child while being enabled, as a screen looks at its rows.
class ParentProbe : public Component {
  NIMBORA_COMPONENT(ParentProbe)
 public:
  // Both flags start out as the opposite of what the test expects, so it fails if OnEnable never
  // runs.
  bool childActive = false;
  bool childAwake = true;
  void OnEnable() override {
    SceneObject& child = transform().GetChild(0)->sceneObject();
    childActive = child.activeInHierarchy();
    childAwake = !child.GetComponent<Sleeper>()->seen.empty();
  }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(ParentProbe, "test.ParentProbe", engine::Component)

TEST_F(SceneWakeupTest, AnActivatedHierarchyCountsAsActiveBeforeItsChildrenWake) {
  SceneObject* parent = SceneObject::Create("Screen");
  // Switched off before anything is attached, so that neither component wakes while the hierarchy
  // is being built.
  parent->SetActive(false);
  SceneObject* row = SceneObject::Create("Row");
  row->transform().SetParent(&parent->transform());
  SceneObject* cell = SceneObject::Create("Cell");
  cell->transform().SetParent(&row->transform());
  // Added before the parent's probe, yet the parent must still wake first, so the order in which
  // components were added does not decide it.
  row->AddComponent<Sleeper>();
  auto* probe = parent->AddComponent<ParentProbe>();

  parent->SetActive(true);
  EXPECT_TRUE(probe->childActive);
  EXPECT_FALSE(probe->childAwake);
  EXPECT_EQ(row->GetComponent<Sleeper>()->seen, (std::vector<std::string>{"Awake", "OnEnable"}));
}
