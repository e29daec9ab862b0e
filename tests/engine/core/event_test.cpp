/*
 * Exercises Event with two kinds of listener: callables added in code, and content listeners that
 * name a component and an operation by string. Two small components act as targets; their Reflect
 * functions publish the operation names, and the registration macros supply the type names that
 * appear in error messages. Tests that need scene objects construct an Engine before the first
 * SceneObject::Create, which takes no engine argument.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflect/type_registry.h"

using namespace engine;

namespace {

class Adder : public Component {
  NIMBORA_COMPONENT(Adder)
 public:
  int total = 0;
  Event<> onFull;
  void Add(int amount) { total += amount; }
  static void Reflect(TypeBuilder<Adder>& t) { t.Op("Add", &Adder::Add); }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Adder, "test.Adder", engine::Component)

TEST(Event, AddRemoveRemoveAllAndInvokeInOrder) {
  Event<int> event;
  std::vector<std::string> calls;
  const ListenerId first = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Invoke(1);
  // Only the first id was kept, so this drops "a" alone: Invoke(1) gave a1 and b1, Invoke(2) adds
  // just b2.
  event.RemoveListener(first);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
  event.RemoveAllListeners();
  event.Invoke(3);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, ListenersMayRemoveThemselvesOrAddOthersWhileInvoked) {
  Event<> event;
  int once = 0, later = 0;
  // Declared ahead of the lambda and captured by reference, because the id is known only once
  // AddListener has returned.
  ListenerId self = 0;
  self = event.AddListener([&] {
    ++once;
    event.RemoveListener(self);
    event.AddListener([&] { ++later; });
  });
  event.Invoke();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 0);  // added during the call: runs from the next one
  event.Invoke();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 1);
}

TEST(Event, ContentListenerPassesTheEventArgumentAndSkipsDestroyedTargets) {
  Engine engine;
  SceneObject* a = SceneObject::Create("A");
  auto* adder = a->AddComponent<Adder>();
  Event<int> event;
  // The operation is looked up by the name given in Reflect; the 5 comes from Invoke.
  event.contentListeners().push_back({adder, "Add", nullptr});
  event.Invoke(5);
  EXPECT_EQ(adder->total, 5);
  DestroyImmediate(*a);
  event.Invoke(5);  // the target is gone: nothing to call, no crash
}

TEST(Event, ListenerThatDestroysTheOwnerAtOnceEndsTheCallSafely) {
  Engine engine;
  SceneObject* a = SceneObject::Create("A");
  auto* adder = a->AddComponent<Adder>();
  int later = 0;
  // Captures the pointer by value. The event is a member of the component destroyed here, so
  // afterwards the test may read only its own local counter.
  adder->onFull.AddListener([a] { DestroyImmediate(*a); });
  adder->onFull.AddListener([&] { ++later; });
  adder->onFull.Invoke();
  EXPECT_EQ(later, 0);
}

namespace {
class Labeller : public Component {
  NIMBORA_COMPONENT(Labeller)
 public:
  std::string label;
  void SetLabel(std::string text) { label = std::move(text); }
  static void Reflect(TypeBuilder<Labeller>& t) { t.Op("SetLabel", &Labeller::SetLabel); }
};
}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Labeller, "test.Labeller", engine::Component)

TEST(Event, ContentListenerThatCannotTakeTheEventsValueIsSkippedWithAnError) {
  Engine engine;
  auto* labeller = SceneObject::Create("A")->AddComponent<Labeller>();
  Event<float> changed;
  changed.contentListeners().push_back({labeller, "SetLabel", nullptr});
  LogCapture log;
  changed.Invoke(0.5f);  // a number where a text is wanted
  EXPECT_EQ(labeller->label, "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Operation 'SetLabel' on A/test.Labeller cannot take 0.5"));
}
