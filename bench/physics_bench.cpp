#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>

#include "alloc_counter.h"
#include "box2d_limit.h"
#include "limit_ratio.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"

namespace {

using engine::Vec3;

constexpr int kContainers = 6;
constexpr int kCollidersPerContainer = 34;  // 204 in all
constexpr float kContainerHeight = 12.0f;
constexpr float kStep = 0.02f;
constexpr float kRiseSpeed = 15.0f;
constexpr int kWarmSteps = 300;  // every container has gone round once

struct LimbShape {
  const char* name;
  float x, y;            // place under the character
  float width, height;   // size of its box
  float hingeX, hingeY;  // hinge on the limb, local; the torso has none
};
constexpr std::array<LimbShape, 6> kLimbs = {{{"torso", 0, 0, 0.6f, 1.0f, 0, 0},
                                              {"head", 0, 0.8f, 0.5f, 0.5f, 0, -0.25f},
                                              {"armL", -0.6f, 0.2f, 0.6f, 0.2f, 0.3f, 0},
                                              {"armR", 0.6f, 0.2f, 0.6f, 0.2f, -0.3f, 0},
                                              {"legL", -0.2f, -0.9f, 0.2f, 0.8f, 0, 0.4f},
                                              {"legR", 0.2f, -0.9f, 0.2f, 0.8f, 0, 0.4f}}};
constexpr float kLimbMass = 0.2f;
constexpr float kAnchorHeight = 2.0f;

// Where part i of a container sits in it, and whether it is a circle (else a 1.5 x 0.5 box).
engine::Vec2 PartPlace(int i) {
  return {-4.0f + static_cast<float>((i * 37) % 9),
          static_cast<float>(i) * kContainerHeight / kCollidersPerContainer};
}
bool PartIsCircle(int i) {
  return i % 2 == 0;
}

// Moves a container upward and puts it back below the others once it has risen out of view.
class Trolley : public engine::Component {
 public:
  float speed = kRiseSpeed;
  void FixedUpdate() override {
    Vec3 p = transform().position();
    p.y += speed * kStep;
    if (p.y > kContainerHeight * kContainers / 2) p.y -= kContainerHeight * kContainers;
    transform().SetPosition(p);
  }
};

class PickupCounter : public engine::Component {
 public:
  int64_t contacts = 0;
  void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++contacts; }
};

engine::SceneObject* Limb(engine::SceneObject& parent, const char* name, Vec3 local, engine::Vec2 size,
                          engine::Rigidbody2D* connectTo, engine::Vec2 hingeAnchor) {
  engine::SceneObject* limb = engine::SceneObject::Create(name);
  limb->SetLayer(11);
  limb->transform().SetParent(&parent.transform(), false);
  limb->transform().SetLocalPosition(local);
  limb->AddComponent<engine::BoxCollider2D>()->size = size;
  limb->AddComponent<engine::Rigidbody2D>()->mass = kLimbMass;
  if (connectTo) {
    auto* hinge = limb->AddComponent<engine::HingeJoint2D>();
    hinge->anchor = hingeAnchor;
    hinge->connectedBody = connectTo;
    hinge->useLimits = true;
    hinge->limits = {-45.0f, 45.0f};
  }
  return limb;
}

// The same dive in plain Box2D, as cheap as Box2D makes it: the level stands still and the
// character, on a spring from a kinematic anchor, falls through it at the level's speed. A
// container that the dive would recycle jumps down shape by shape, as in the dive.
class LimitScene final : public b2ContactListener {
 public:
  int64_t contacts = 0;

  LimitScene() : m_world(b2Vec2(0.0f, -9.81f)) {
    m_world.SetContactListener(this);
    for (int c = 0; c < kContainers; ++c) {
      m_containerY[c] = -kContainerHeight * static_cast<float>(c);
      for (int i = 0; i < kCollidersPerContainer; ++i) {
        const engine::Vec2 place = PartPlace(i);
        b2BodyDef def;
        def.position.Set(place.x, m_containerY[c] + place.y);
        b2Body* body = m_world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2PolygonShape box;
        box.SetAsBox(0.75f, 0.25f);
        b2FixtureDef fixture;
        fixture.shape = PartIsCircle(i) ? static_cast<const b2Shape*>(&circle) : &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        m_parts[c][i] = body;
      }
    }
    b2BodyDef anchorDef;
    anchorDef.type = b2_kinematicBody;
    anchorDef.position.Set(0.0f, kAnchorHeight);
    anchorDef.linearVelocity.Set(0.0f, -kRiseSpeed);
    m_anchor = m_world.CreateBody(&anchorDef);
    b2Body* torso = nullptr;
    for (const LimbShape& l : kLimbs) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(l.x, l.y);
      def.angularDamping = 0.05f;
      def.allowSleep = false;
      b2Body* limb = m_world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(l.width * 0.5f, l.height * 0.5f);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.density = kLimbMass / (l.width * l.height);
      fixture.friction = 0.4f;
      limb->CreateFixture(&fixture);
      if (!torso) {
        torso = m_torso = limb;
        continue;
      }
      b2RevoluteJointDef hinge;
      const b2Vec2 at = limb->GetWorldPoint(b2Vec2(l.hingeX, l.hingeY));
      hinge.Initialize(torso, limb, at);
      hinge.enableLimit = true;
      hinge.lowerAngle = -45.0f * b2_pi / 180.0f;
      hinge.upperAngle = 45.0f * b2_pi / 180.0f;
      m_world.CreateJoint(&hinge);
    }
    b2DistanceJointDef spring;
    spring.Initialize(torso, m_anchor, torso->GetPosition(), m_anchor->GetPosition());
    spring.minLength = 0.0f;
    spring.maxLength = b2_maxFloat;
    b2LinearStiffness(spring.stiffness, spring.damping, 2.0f, 0.3f, torso, m_anchor);
    m_world.CreateJoint(&spring);
  }

  void Step() {
    // The dive's containers rise, and one that has left the view goes back below the others.
    for (int c = 0; c < kContainers; ++c) {
      m_containerY[c] += kRiseSpeed * kStep;
      if (m_containerY[c] <= kContainerHeight * kContainers / 2) continue;
      m_containerY[c] -= kContainerHeight * kContainers;
      for (b2Body* part : m_parts[c])
        part->SetTransform(part->GetPosition() - b2Vec2(0.0f, kContainerHeight * kContainers), 0.0f);
    }
    m_world.Step(kStep, 8, 3);
  }

  // Counted as the dive's counter does: the torso's, as it crosses the triggers.
  void BeginContact(b2Contact* contact) override { CountTorso(contact); }
  void EndContact(b2Contact* contact) override { CountTorso(contact); }

 private:
  void CountTorso(const b2Contact* contact) {
    if (contact->GetFixtureA()->GetBody() == m_torso || contact->GetFixtureB()->GetBody() == m_torso)
      ++contacts;
  }

  b2World m_world;
  std::array<float, kContainers> m_containerY{};
  std::array<std::array<b2Body*, kCollidersPerContainer>, kContainers> m_parts{};
  b2Body* m_anchor = nullptr;
  b2Body* m_torso = nullptr;
};

void BM_Box2DLimit(benchmark::State& state) {
  LimitScene scene;
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  const int64_t contactsBefore = scene.contacts;
  const bench::AllocationWindow before;
  int64_t steps = 0;
  for (auto _ : state) {
    scene.Step();
    ++steps;
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(before.made()) / static_cast<double>(steps);
  state.counters["contacts_per_step"] =
      static_cast<double>(scene.contacts - contactsBefore) / static_cast<double>(steps);
}
BENCHMARK(BM_Box2DLimit);

}  // namespace

// The limit's time a step measured on its own, for a run whose filter left BM_Box2DLimit out.
double bench::Box2DLimitNanosPerStep() {
  static double g_limitNanos = 0.0;
  if (g_limitNanos > 0.0) return g_limitNanos;
  constexpr int kSteps = 20000;
  LimitScene scene;
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) scene.Step();
  g_limitNanos =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kSteps;
  return g_limitNanos;
}

namespace {

// A dive in full swing: six containers of static triggers rising past a six-part character
// that hangs on a spring, plus the callbacks those triggers cause.
void BM_PhysicsStep(benchmark::State& state) {
  engine::Engine engine;
  for (int c = 0; c < kContainers; ++c) {
    engine::SceneObject* trolley = engine::SceneObject::Create("trolley");
    trolley->transform().SetPosition({0.0f, -kContainerHeight * static_cast<float>(c), 0.0f});
    trolley->AddComponent<Trolley>();
    for (int i = 0; i < kCollidersPerContainer; ++i) {
      engine::SceneObject* part = engine::SceneObject::Create("part");
      part->SetLayer(8 + i % 3);
      part->transform().SetParent(&trolley->transform(), false);
      const engine::Vec2 place = PartPlace(i);
      part->transform().SetLocalPosition({place.x, place.y, 0.0f});
      if (PartIsCircle(i)) {
        part->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
      } else {
        auto* box = part->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1.5f, 0.5f};
      }
    }
  }
  engine::SceneObject* anchor = engine::SceneObject::Create("anchor");
  anchor->transform().SetPosition({0.0f, kAnchorHeight, 0.0f});
  auto* spring = anchor->AddComponent<engine::SpringJoint2D>();
  spring->frequency = 2.0f;
  spring->dampingRatio = 0.3f;
  engine::SceneObject* character = engine::SceneObject::Create("character");
  const LimbShape& torsoShape = kLimbs[0];
  engine::SceneObject* torso = Limb(*character, torsoShape.name, {torsoShape.x, torsoShape.y, 0},
                                    {torsoShape.width, torsoShape.height}, nullptr, {});
  auto* torsoBody = torso->GetComponent<engine::Rigidbody2D>();
  auto* counter = torso->AddComponent<PickupCounter>();
  for (size_t i = 1; i < kLimbs.size(); ++i) {
    const LimbShape& l = kLimbs[i];
    Limb(*character, l.name, {l.x, l.y, 0}, {l.width, l.height}, torsoBody, {l.hingeX, l.hingeY});
  }
  spring->connectedBody = torsoBody;

  engine.StepFrames(kWarmSteps, kStep);
  const int64_t contactsBefore = counter->contacts;
  const bench::AllocationWindow before;
  int64_t steps = 0;
  for (auto _ : state) {
    engine.Step(kStep);
    ++steps;
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(before.made()) / static_cast<double>(steps);
  state.counters["contacts_per_step"] =
      static_cast<double>(counter->contacts - contactsBefore) / static_cast<double>(steps);
  bench::HoldToLimit(state);
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
