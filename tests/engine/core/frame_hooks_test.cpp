// The frame passes stop calling a frame hook that a component's class leaves as Component's own;
// every hook that a class, or a class it derives from, defines is still called every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

std::vector<std::string>* g_heard = nullptr;

class LateOnly : public Component {
 public:
  void LateUpdate() override { g_heard->push_back("late"); }
};

class UpdatesToo : public LateOnly {  // inherits LateUpdate, adds Update
 public:
  void Update() override { g_heard->push_back("update"); }
};

class FixedOnly : public Component {
 public:
  void FixedUpdate() override { g_heard->push_back("fixed"); }
};

int Count(const std::vector<std::string>& heard, const std::string& what) {
  return static_cast<int>(std::count(heard.begin(), heard.end(), what));
}

}  // namespace

TEST(FrameHooks, DefinedHooksAreCalledEveryFrameWhateverTheOthersAre) {
  std::vector<std::string> heard;
  g_heard = &heard;
  {
    Engine engine;
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<LateOnly>();
    o->AddComponent<UpdatesToo>();
    o->AddComponent<FixedOnly>();
    engine.StepFrames(5, 0.02f);  // one physics step a frame
    EXPECT_EQ(Count(heard, "late"), 10);
    EXPECT_EQ(Count(heard, "update"), 5);
    EXPECT_EQ(Count(heard, "fixed"), 5);

    // Switched off and on again, the same component keeps its hooks.
    o->SetActive(false);
    o->SetActive(true);
    heard.clear();
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(Count(heard, "late"), 6);
    EXPECT_EQ(Count(heard, "update"), 3);
    EXPECT_EQ(Count(heard, "fixed"), 3);
  }
  g_heard = nullptr;
}

namespace {

// Records each of its hooks' calls as "object:hook".
class Tagged : public Component {
 public:
  void Update() override { g_heard->push_back(name() + ":update"); }
  void LateUpdate() override { g_heard->push_back(name() + ":late"); }
};

class LateTagged : public Component {
 public:
  void LateUpdate() override { g_heard->push_back(name() + ":late"); }
};

class Quiet : public Component {};

}  // namespace

// Each pass calls the components that define its hook in the order they were enabled, whatever
// lies between them; one switched off is called no more, and one switched off and on again is
// called last in every pass.
TEST(FrameHooks, EachPassCallsInEnableOrderAndAReenabledComponentComesLast) {
  std::vector<std::string> heard;
  g_heard = &heard;
  {
    Engine engine;
    SceneObject* first = SceneObject::Create("first");
    first->AddComponent<Tagged>();
    SceneObject::Create("quiet")->AddComponent<Quiet>();
    SceneObject::Create("late")->AddComponent<LateTagged>();
    SceneObject* last = SceneObject::Create("last");
    last->AddComponent<Tagged>();
    engine.Step(0.02f);
    engine.Step(0.02f);  // by now every plain hook has been found out
    heard.clear();
    engine.Step(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:update", "last:update", "first:late", "late:late",
                                               "last:late"}));

    first->SetActive(false);
    first->SetActive(true);
    heard.clear();
    engine.Step(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"last:update", "first:update", "late:late", "last:late",
                                               "first:late"}));

    last->SetActive(false);
    heard.clear();
    engine.Step(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:update", "late:late", "first:late"}));
  }
  g_heard = nullptr;
}
