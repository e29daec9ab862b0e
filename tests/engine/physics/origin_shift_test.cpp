#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "contact_recorder.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;
constexpr int kContainers = 3;
constexpr int kTriggersPerContainer = 12;
constexpr float kContainerHeight = 12.0f;
constexpr float kRise = 0.25f;  // a step

// What a run shows to game code, step by step.
struct Trace {
  std::vector<std::string> events;    // "<step> <event> <other>", for every recorder
  std::vector<Vec2> positions;        // the bodies' positions after each step
  std::vector<Vec2> contactPoints;    // of every collision that began
  std::vector<std::string> overlaps;  // "<step>:" and the names found by the queries, sorted
};

// A dive in small: three containers of static triggers (and one solid ledge each) rise every
// step, and one that leaves the top goes back below the others. A body falls through them onto
// the ledges, a second one hangs on a spring from a fixed point, a third floats still and falls
// asleep, and a still wall stands beside the level.
class RisingLevel {
 public:
  explicit RisingLevel(bool shift) {
    engine.GetSystem<PhysicsWorld2D>().SetOriginShiftEnabled(shift);
    for (int c = 0; c < kContainers; ++c) {
      SceneObject* container = SceneObject::Create("container" + std::to_string(c));
      container->transform().SetPosition({0.0f, -kContainerHeight * static_cast<float>(c), 0.0f});
      containers.push_back(container);
      for (int i = 0; i < kTriggersPerContainer; ++i) {
        SceneObject* part = SceneObject::Create("c" + std::to_string(c) + "t" + std::to_string(i));
        part->SetLayer(8);
        part->transform().SetParent(&container->transform(), false);
        part->transform().SetLocalPosition(
            {-3.0f + static_cast<float>((i * 5) % 7), static_cast<float>(i), 0.0f});
        if (i % 2 == 0) {
          part->AddComponent<CircleCollider2D>()->isTrigger = true;
        } else {
          auto* box = part->AddComponent<BoxCollider2D>();
          box->isTrigger = true;
          box->size = {2.0f, 0.5f};
        }
        part->AddComponent<ContactRecorder>();
      }
      SceneObject* ledge = SceneObject::Create("ledge" + std::to_string(c));
      ledge->transform().SetParent(&container->transform(), false);
      ledge->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
      ledge->AddComponent<BoxCollider2D>()->size = {4.0f, 0.4f};
    }
    wall->transform().SetPosition({8.0f, -4.0f, 0.0f});
    wall->AddComponent<BoxCollider2D>()->size = {1.0f, 6.0f};

    faller->SetLayer(11);
    faller->transform().SetPosition({0.0f, 2.0f, 0.0f});
    faller->AddComponent<CircleCollider2D>()->radius = 0.4f;
    fallerBody = faller->AddComponent<Rigidbody2D>();
    faller->AddComponent<ContactRecorder>();

    anchor->transform().SetPosition({2.5f, 1.0f, 0.0f});
    auto* spring = anchor->AddComponent<SpringJoint2D>();
    spring->frequency = 2.0f;
    spring->dampingRatio = 0.3f;
    hanger->SetLayer(11);
    hanger->transform().SetPosition({2.5f, -1.0f, 0.0f});
    hanger->AddComponent<BoxCollider2D>()->size = {0.5f, 0.8f};
    hangerBody = hanger->AddComponent<Rigidbody2D>();
    hanger->AddComponent<ContactRecorder>();
    spring->connectedBody = hangerBody;

    sleeper->SetLayer(11);
    sleeper->transform().SetPosition({-2.0f, -6.0f, 0.0f});
    sleeper->AddComponent<CircleCollider2D>()->radius = 0.3f;
    sleeperBody = sleeper->AddComponent<Rigidbody2D>();
    sleeperBody->gravityScale = 0.0f;
    sleeper->AddComponent<ContactRecorder>();
  }

  PhysicsWorld2D& world() { return engine.GetSystem<PhysicsWorld2D>(); }

  // Rises the level, steps, and notes what game code can see. `script` runs before each step.
  Trace Run(int steps, const std::function<void(int)>& script = {}) {
    Trace trace;
    for (int step = 0; step < steps; ++step) {
      for (SceneObject* container : containers) {
        Vec3 p = container->transform().position();
        p.y += kRise;
        if (p.y > kContainerHeight) p.y -= kContainerHeight * kContainers;  // recycled
        container->transform().SetPosition(p);
      }
      if (script) script(step);
      engine.Step(kStep);
      Note(step, trace);
    }
    return trace;
  }

  Engine engine;
  std::vector<SceneObject*> containers;
  SceneObject* wall = SceneObject::Create("wall");
  SceneObject* faller = SceneObject::Create("faller");
  SceneObject* anchor = SceneObject::Create("anchor");
  SceneObject* hanger = SceneObject::Create("hanger");
  SceneObject* sleeper = SceneObject::Create("sleeper");
  Rigidbody2D* fallerBody = nullptr;
  Rigidbody2D* hangerBody = nullptr;
  Rigidbody2D* sleeperBody = nullptr;

 private:
  void Note(int step, Trace& trace) {
    // Within a step Box2D reports pairs in no promised order.
    const std::string at = std::to_string(step) + " ";
    const size_t firstEvent = trace.events.size();
    const size_t firstPoint = trace.contactPoints.size();
    for (SceneObject* object : AllObjects()) {
      for (ContactRecorder* recorder : object->GetComponentsInChildren<ContactRecorder>(true)) {
        for (const std::string& event : recorder->Take())
          trace.events.push_back(at + recorder->name() + " " + event);
        for (const Collision2D& collision : recorder->collisions)
          for (int i = 0; i < collision.contactCount; ++i) trace.contactPoints.push_back(collision.points[i]);
        recorder->collisions.clear();
      }
    }
    std::sort(trace.events.begin() + static_cast<std::ptrdiff_t>(firstEvent), trace.events.end());
    std::sort(trace.contactPoints.begin() + static_cast<std::ptrdiff_t>(firstPoint),
              trace.contactPoints.end(),
              [](Vec2 p, Vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    for (const Rigidbody2D* body : {fallerBody, hangerBody, sleeperBody})
      trace.positions.push_back(body->position());
    Collider2D* found[64] = {};
    std::vector<std::string> names;
    const int circles = Physics2D::OverlapCircleNonAlloc({0.0f, -4.0f}, 3.0f, found);
    for (int i = 0; i < circles; ++i) names.push_back(found[i]->name());
    const int boxes = Physics2D::OverlapBoxNonAlloc({6.0f, -4.0f}, {5.0f, 2.0f}, 0.0f, found);
    for (int i = 0; i < boxes; ++i) names.push_back("box:" + found[i]->name());
    // The broad phase's bounds hold every shape wherever the origin stands.
    if (boxes > 0) {
      EXPECT_NE(Physics2D::OverlapBoxBounds({6.0f, -4.0f}, {5.0f, 2.0f}), nullptr) << "step " << step;
    }
    std::sort(names.begin(), names.end());
    std::string line = std::to_string(step) + ":";
    for (const std::string& name : names) line += " " + name;
    trace.overlaps.push_back(line);
  }

  std::vector<SceneObject*> AllObjects() {
    std::vector<SceneObject*> all(containers);
    all.insert(all.end(), {faller, hanger, sleeper});
    return all;
  }
};

using Script = std::function<void(RisingLevel&, int)>;

// One engine is current at a time: each run builds its level, plays it and ends it.
Trace Play(bool shift, int steps, const Script& script = {}, uint64_t* shifts = nullptr) {
  RisingLevel level(shift);
  Trace trace = level.Run(steps, [&](int step) {
    if (script) script(level, step);
  });
  EXPECT_EQ(level.world().Validate(), "");
  if (shifts) *shifts = level.world().originShiftCount();
  return trace;
}

// The first line where two logs part, for a readable failure.
void ExpectSameLines(const std::vector<std::string>& shifted, const std::vector<std::string>& plain) {
  const size_t common = std::min(shifted.size(), plain.size());
  for (size_t i = 0; i < common; ++i) {
    if (shifted[i] == plain[i]) continue;
    ADD_FAILURE() << "line " << i << ": shifted \"" << shifted[i] << "\", unshifted \"" << plain[i] << "\"";
    return;
  }
  EXPECT_EQ(shifted.size(), plain.size());
}

void ExpectSameRun(const Trace& shifted, const Trace& plain) {
  ExpectSameLines(shifted.events, plain.events);
  ExpectSameLines(shifted.overlaps, plain.overlaps);
  ASSERT_EQ(shifted.positions.size(), plain.positions.size());
  for (size_t i = 0; i < plain.positions.size(); ++i) {
    EXPECT_NEAR(shifted.positions[i].x, plain.positions[i].x, 1e-3f) << "position " << i;
    EXPECT_NEAR(shifted.positions[i].y, plain.positions[i].y, 1e-3f) << "position " << i;
  }
  ASSERT_EQ(shifted.contactPoints.size(), plain.contactPoints.size());
  for (size_t i = 0; i < plain.contactPoints.size(); ++i) {
    EXPECT_NEAR(shifted.contactPoints[i].x, plain.contactPoints[i].x, 1e-3f) << "contact point " << i;
    EXPECT_NEAR(shifted.contactPoints[i].y, plain.contactPoints[i].y, 1e-3f) << "contact point " << i;
  }
}

TEST(OriginShiftTest, RisingLevelShowsGameCodeWhatMovingEveryShapeShows) {
  uint64_t shifts = 0;
  uint64_t plainShifts = 0;
  const Trace a = Play(true, 400, {}, &shifts);
  const Trace b = Play(false, 400, {}, &plainShifts);

  EXPECT_GT(shifts, 350u);
  EXPECT_EQ(plainShifts, 0u);
  // The run is worth comparing: triggers were crossed, ledges hit, queries found the level.
  EXPECT_GT(b.events.size(), 40u);
  EXPECT_FALSE(b.contactPoints.empty());
  ExpectSameRun(a, b);
}

TEST(OriginShiftTest, LevelThatRisesEverFasterShowsTheSame) {
  const Script faster = [](RisingLevel& level, int step) {
    for (SceneObject* container : level.containers)
      container->transform().Translate({0.0f, 0.002f * static_cast<float>(step), 0.0f});
  };
  uint64_t shifts = 0;
  const Trace a = Play(true, 300, faster, &shifts);
  const Trace b = Play(false, 300, faster);
  EXPECT_GT(shifts, 250u);
  ExpectSameRun(a, b);
}

TEST(OriginShiftTest, SleepingBodyFeelsTheLevelPassAsWhenEveryShapeMoves) {
  // Still until it sleeps; the level waits meanwhile.
  const Script sleepFirst = [](RisingLevel& level, int step) {
    if (step > 0) return;
    level.engine.StepFrames(120, kStep);
    ASSERT_FALSE(level.sleeperBody->IsAwake());
  };
  const Trace a = Play(true, 200, sleepFirst);
  const Trace b = Play(false, 200, sleepFirst);
  const auto sleeperEvents = [](const Trace& trace) {
    return std::count_if(trace.events.begin(), trace.events.end(), [](const std::string& e) {
      return e.find(" sleeper Trigger") != std::string::npos;
    });
  };
  EXPECT_GT(sleeperEvents(b), 0);
  ExpectSameRun(a, b);
}

TEST(OriginShiftTest, CollidersOutsideTheCommonMotionStayWhereTheirObjectsAre) {
  RisingLevel level(true);
  SceneObject* drifter = SceneObject::Create("drifter");
  drifter->transform().SetPosition({-8.0f, 0.0f, 0.0f});
  auto* drifterBox = drifter->AddComponent<BoxCollider2D>();
  drifterBox->size = {0.5f, 0.5f};
  auto* wallBox = level.wall->GetComponent<BoxCollider2D>();
  level.Run(600, [&](int step) {
    drifter->transform().SetPosition({-8.0f, 0.01f * static_cast<float>(step), 0.0f});  // its own way
  });
  ASSERT_GT(level.world().originShiftCount(), 500u);

  // 600 steps moved the level by 150 units and back; what did not move with it is still in place.
  const Vec2 drifterAt(-8.0f, 0.01f * 599.0f);
  EXPECT_TRUE(drifterBox->OverlapPoint(drifterAt + Vec2(0.24f, 0.24f)));
  EXPECT_FALSE(drifterBox->OverlapPoint(drifterAt + Vec2(0.26f, 0.0f)));
  EXPECT_EQ(Physics2D::OverlapPoint(drifterAt), drifterBox);
  EXPECT_TRUE(wallBox->OverlapPoint({8.49f, -1.01f}));
  EXPECT_FALSE(wallBox->OverlapPoint({8.51f, -4.0f}));
  EXPECT_FALSE(wallBox->OverlapPoint({8.0f, -0.99f}));
  // A level trigger is where its container says.
  SceneObject* trigger = &level.containers[1]->transform().GetChild(3)->sceneObject();
  const Vec2 centre(trigger->transform().position());
  EXPECT_EQ(Physics2D::OverlapPoint(centre, 1 << 8), trigger->GetComponent<Collider2D>());
  EXPECT_EQ(level.world().Validate(), "");
}

TEST(OriginShiftTest, RecycledContainerIsFoundAndCrossedWhereItLanded) {
  RisingLevel level(true);
  SceneObject* container = level.containers[0];
  level.Run(40);  // the first container rises from 0 to 10
  const uint64_t before = level.world().originShiftCount();
  // It jumps back below the others by its own vector while they rise on.
  level.Run(10);
  ASSERT_EQ(level.world().originShiftCount(), before + 10);
  const float y = container->transform().position().y;
  ASSERT_LT(y, -20.0f);  // recycled during those steps
  for (int i = 0; i < kTriggersPerContainer; ++i) {
    SceneObject& part = container->transform().GetChild(i)->sceneObject();
    const Vec2 centre(part.transform().position());
    EXPECT_EQ(Physics2D::OverlapPoint(centre, 1 << 8), part.GetComponent<Collider2D>()) << part.name();
  }
  EXPECT_EQ(level.world().Validate(), "");
}

TEST(OriginShiftTest, ReparentingAndSwitchingBodiesDuringAShiftedRunMatchTheUnshiftedRun) {
  const Script script = [](RisingLevel& level, int step) {
    switch (step) {
      case 30:  // a trigger changes container, keeping its place: it rises with the new one
        level.containers[0]->transform().GetChild(2)->SetParent(&level.containers[1]->transform(), true);
        break;
      case 60:  // a level trigger joins the falling body and rides with it
        level.containers[2]->transform().GetChild(5)->SetParent(&level.faller->transform(), true);
        break;
      case 90:
        level.fallerBody->SetEnabled(false);
        level.hangerBody->simulated = false;
        break;
      case 120:
        level.fallerBody->SetEnabled(true);
        level.hangerBody->simulated = true;
        break;
      case 150:  // a container's shapes all go away and come back
        level.containers[1]->SetActive(false);
        break;
      case 170:
        level.containers[1]->SetActive(true);
        break;
      case 200:  // the trigger leaves the body for the level again
        level.faller->transform().GetChild(0)->SetParent(&level.containers[0]->transform(), true);
        break;
      default:
        break;
    }
    EXPECT_EQ(level.world().Validate(), "") << "before step " << step;
  };
  uint64_t shifts = 0;
  const Trace a = Play(true, 260, script, &shifts);
  const Trace b = Play(false, 260, script);
  EXPECT_GT(shifts, 200u);
  ExpectSameRun(a, b);
}

TEST(OriginShiftTest, FewMovingCollidersAreMovedOneByOne) {
  // One rising trigger among still bodies: putting every body back would cost more.
  Engine engine;
  SceneObject* container = SceneObject::Create("container");
  container->AddComponent<CircleCollider2D>()->isTrigger = true;
  for (int i = 0; i < 3; ++i) SceneObject::Create("body")->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
  for (int step = 0; step < 10; ++step) {
    container->transform().Translate({0.0f, 0.1f, 0.0f});
    engine.Step(kStep);
  }
  EXPECT_EQ(engine.GetSystem<PhysicsWorld2D>().originShiftCount(), 0u);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.0f}), container->GetComponent<Collider2D>());
}

}  // namespace
