// Listeners added in code go away with the component that added them.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/reflect/type_registry.h"

using namespace engine;

namespace {

Event<int>* g_event = nullptr;

// Listens to the shared event from Awake, capturing itself, as a screen listens to a button.
class Subscriber : public Component {
  NIMBORA_COMPONENT(Subscriber)
 public:
  std::vector<int> heard;
  std::shared_ptr<int> token = std::make_shared<int>(0);  // shows when the listener is freed
  void Awake() override {
    g_event->AddListener([this, t = token](int v) { heard.push_back(v); });
  }
};

Routine SubscribeLater(Subscriber& s) {
  co_await NextFrame{};
  g_event->AddListener([&s](int v) { s.heard.push_back(-v); });
}

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(Subscriber, "test.Subscriber", engine::Component)

class EventOwnerTest : public ::testing::Test {
 protected:
  EventOwnerTest() { g_event = &event; }
  Event<int> event;  // outlives the engine, as a persistent object's event would
  Engine engine;
};

TEST_F(EventOwnerTest, AListenerAddedInACallbackGoesWithItsComponent) {
  auto* kept = SceneObject::Create("Kept")->AddComponent<Subscriber>();
  auto* doomed = SceneObject::Create("Doomed")->AddComponent<Subscriber>();
  std::weak_ptr<int> doomedToken = doomed->token;
  int unowned = 0;
  event.AddListener([&](int) { ++unowned; });  // outside any callback: owned by nobody
  event.Invoke(1);
  EXPECT_EQ(event.ListenerCount(), 3u);

  DestroyImmediate(doomed->sceneObject());
  EXPECT_EQ(event.ListenerCount(), 2u);
  event.Invoke(2);  // safe: the destroyed component's listener is skipped
  EXPECT_EQ(kept->heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(unowned, 2);
  EXPECT_TRUE(doomedToken.expired()) << "the listener and what it captured are freed";
}

TEST_F(EventOwnerTest, RoutinesAndExplicitOwnersOwnTheirListeners) {
  auto* subscriber = SceneObject::Create("Late")->AddComponent<Subscriber>();
  subscriber->StartRoutine(SubscribeLater(*subscriber));
  engine.Step(0.02f);
  auto* other = SceneObject::Create("Other")->AddComponent<Subscriber>();
  std::vector<int> byOther;
  event.AddListener(other, [&](int v) { byOther.push_back(v); });
  EXPECT_EQ(event.ListenerCount(), 4u);  // two from Awake, one from the routine, one given

  event.Invoke(3);
  DestroyImmediate(*subscriber);
  DestroyImmediate(other->sceneObject());
  event.Invoke(4);
  EXPECT_EQ(event.ListenerCount(), 0u);
  EXPECT_EQ(byOther, (std::vector<int>{3}));
}

TEST_F(EventOwnerTest, AnOwnerDestroyedByAnEarlierListenerIsSkippedInTheSameCall) {
  auto* victim = SceneObject::Create("Victim")->AddComponent<Subscriber>();
  Event<int> local;
  local.AddListener([&](int) { DestroyImmediate(victim->sceneObject()); });
  bool reached = false;
  local.AddListener(victim, [&](int) { reached = true; });
  local.Invoke(5);
  EXPECT_FALSE(reached);
  EXPECT_EQ(local.ListenerCount(), 1u);
}
