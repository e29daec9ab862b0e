#include <benchmark/benchmark.h>

#include "alloc_counter.h"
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

// Moves a container upward and puts it back below the others once it has risen out of view.
class Trolley : public engine::Component {
 public:
  float speed = 15.0f;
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
  limb->AddComponent<engine::Rigidbody2D>()->mass = 0.2f;
  if (connectTo) {
    auto* hinge = limb->AddComponent<engine::HingeJoint2D>();
    hinge->anchor = hingeAnchor;
    hinge->connectedBody = connectTo;
    hinge->useLimits = true;
    hinge->limits = {-45.0f, 45.0f};
  }
  return limb;
}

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
      const float x = -4.0f + static_cast<float>((i * 37) % 9);
      const float y = static_cast<float>(i) * kContainerHeight / kCollidersPerContainer;
      part->transform().SetLocalPosition({x, y, 0.0f});
      if (i % 2 == 0) {
        part->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
      } else {
        auto* box = part->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1.5f, 0.5f};
      }
    }
  }
  engine::SceneObject* anchor = engine::SceneObject::Create("anchor");
  anchor->transform().SetPosition({0.0f, 2.0f, 0.0f});
  auto* spring = anchor->AddComponent<engine::SpringJoint2D>();
  spring->frequency = 2.0f;
  spring->dampingRatio = 0.3f;
  engine::SceneObject* character = engine::SceneObject::Create("character");
  engine::SceneObject* torso = Limb(*character, "torso", {0, 0, 0}, {0.6f, 1.0f}, nullptr, {});
  auto* torsoBody = torso->GetComponent<engine::Rigidbody2D>();
  auto* counter = torso->AddComponent<PickupCounter>();
  Limb(*character, "head", {0, 0.8f, 0}, {0.5f, 0.5f}, torsoBody, {0, -0.25f});
  Limb(*character, "armL", {-0.6f, 0.2f, 0}, {0.6f, 0.2f}, torsoBody, {0.3f, 0});
  Limb(*character, "armR", {0.6f, 0.2f, 0}, {0.6f, 0.2f}, torsoBody, {-0.3f, 0});
  Limb(*character, "legL", {-0.2f, -0.9f, 0}, {0.2f, 0.8f}, torsoBody, {0, 0.4f});
  Limb(*character, "legR", {0.2f, -0.9f, 0}, {0.2f, 0.8f}, torsoBody, {0, 0.4f});
  spring->connectedBody = torsoBody;

  engine.StepFrames(300, kStep);  // warm: every container has gone round once
  const int64_t contactsBefore = counter->contacts;
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    engine.Step(kStep);
    ++steps;
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(steps);
  state.counters["contacts_per_step"] =
      static_cast<double>(counter->contacts - contactsBefore) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
