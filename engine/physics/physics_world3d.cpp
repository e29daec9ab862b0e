/*
 * Runs the 3D step in a fixed order: Integrate moves the bodies, FindPairs lists the overlaps at
 * the new positions, and a comparison with the previous step's list decides what Deliver reports.
 * Overlaps only lead to trigger calls; nothing here pushes bodies apart. The two pair lists swap
 * roles each step, which keeps their storage in use. Layer filtering rests on a symmetric bit
 * matrix with one row per layer.
 */
#include "engine/physics/physics_world3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/contact_delivery.h"

namespace engine {
namespace {

// Guards both the row index and the bit shift, which are defined only for 0 to 31.
bool ValidLayer(int layer) {
  return layer >= 0 && layer < PhysicsWorld3D::kLayerCount;
}

}  // namespace

PhysicsWorld3D::PhysicsWorld3D() {
  // A set bit means the two layers meet, so at first every layer meets every other.
  m_matrix.fill(0xffffffffu);
  m_pairs.reserve(64);
  m_nextPairs.reserve(64);
}

// Both rows are written because FindPairs reads only the row of the first collider. Ignoring
// layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5; for a layer with itself, both writes
// hit the same bit.
void PhysicsWorld3D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("Layer numbers must be between 0 and 31, got " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  auto set = [ignore](uint32_t& row, int bit) { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
  set(m_matrix[static_cast<size_t>(layerA)], layerB);
  set(m_matrix[static_cast<size_t>(layerB)], layerA);
}

bool PhysicsWorld3D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // A layer out of range counts as not ignored, and no error is logged.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return ((m_matrix[static_cast<size_t>(layerA)] >> layerB) & 1u) == 0;
}

void PhysicsWorld3D::AddBody(Rigidbody& body) {
  m_bodies.Add(body);
}

void PhysicsWorld3D::RemoveBody(Rigidbody& body) {
  m_bodies.Remove(body);
}

void PhysicsWorld3D::AddCollider(Collider& collider) {
  m_colliders.Add(collider);
}

void PhysicsWorld3D::RemoveCollider(Collider& collider) {
  m_colliders.Remove(collider);
}

// Velocity is updated first and the new velocity then moves the body. The force is added to
// gravity without dividing by a mass, so it acts as an acceleration. A kinematic body only loses
// its stored force and torque.
void PhysicsWorld3D::Integrate(Rigidbody& body, float dt) {
  if (body.isKinematic) {
    body.m_force = body.m_torque = Vec3(0.0f);
    return;
  }
  const Vec3 acceleration = (body.useGravity ? m_gravity : Vec3(0.0f)) + body.m_force;
  // Dividing by the drag term, rather than subtracting, means that strong drag cannot reverse the
  // motion: speed 10 with drag 1 and a step of 0.02 becomes 10 / 1.02, about 9.8.
  body.m_velocity = (body.m_velocity + acceleration * dt) / (1.0f + std::max(0.0f, body.drag) * dt);
  body.m_angularVelocity =
      (body.m_angularVelocity + body.m_torque * dt) / (1.0f + std::max(0.0f, body.angularDrag) * dt);
  // Force and torque last for one step and must be added again for the next.
  body.m_force = body.m_torque = Vec3(0.0f);
  Transform& t = body.transform();
  t.SetPosition(t.position() + body.m_velocity * dt);
  const float speed = glm::length(body.m_angularVelocity);
  // The axis is the angular velocity divided by its length, so a body at rest must be left out to
  // avoid a division by zero.
  if (speed > 1e-6f) t.SetRotation(glm::angleAxis(speed * dt, body.m_angularVelocity / speed) * t.rotation());
}

// Tests every pair once, so the cost grows with the square of the count: 100 colliders make 4950
// pairs. Boxes and body flags are therefore computed once up front, and the box test comes after
// the cheaper ones.
void PhysicsWorld3D::FindPairs() {
  const size_t n = m_colliders.size();
  m_boxes.resize(n);
  m_hasBody.resize(n);
  for (size_t i = 0; i < n; ++i) {
    m_boxes[i] = m_colliders[i]->WorldBox();
    m_hasBody[i] = m_colliders[i]->attachedRigidbody() != nullptr;
  }
  m_nextPairs.clear();
  for (size_t i = 0; i < n; ++i) {
    Collider& a = *m_colliders[i];
    const int layerA = a.sceneObject().layer();
    for (size_t j = i + 1; j < n; ++j) {
      Collider& b = *m_colliders[j];
      if (!a.isTrigger && !b.isTrigger) continue;
      if (!m_hasBody[i] && !m_hasBody[j]) continue;
      if (((m_matrix[static_cast<size_t>(layerA)] >> b.sceneObject().layer()) & 1u) == 0) continue;
      if (!Overlaps(m_boxes[i], m_boxes[j])) continue;
      Collider* first = &a;
      Collider* second = &b;
      // The smaller id goes first, so a pair has the same key in every step, whatever order the
      // registry holds its colliders in.
      if (second->InstanceId() < first->InstanceId()) std::swap(first, second);
      m_nextPairs.push_back({first->InstanceId(), second->InstanceId(), first, second});
    }
  }
  std::sort(m_nextPairs.begin(), m_nextPairs.end());
}

void PhysicsWorld3D::PhysicsStep(float dt) {
  for (size_t i = 0; i < m_bodies.size(); ++i) Integrate(*m_bodies[i], dt);
  FindPairs();
  // Both lists are sorted: one walk finds the pairs that ended and those that began.
  m_pairs.swap(m_nextPairs);
  // After the swap, m_nextPairs holds the previous step's pairs. Neither list may change until the
  // walk ends, since Deliver receives references into them.
  const std::vector<Pair>& before = m_nextPairs;
  const std::vector<Pair>& now = m_pairs;
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    // The smaller key is missing from the other list. With before {1-2, 1-4} and now {1-4, 2-3},
    // pair 1-2 exits, 1-4 is passed over and 2-3 enters.
    if (j == now.size() || (i < before.size() && before[i] < now[j])) {
      Deliver(before[i++], false);
    } else if (i == before.size() || now[j] < before[i]) {
      Deliver(now[j++], true);
    } else {
      ++i;
      ++j;
    }
  }
  m_nextPairs.clear();
}

// The hooks run game code that may destroy either collider, so the Refs are resolved again before
// each use. If one of the two is gone, neither side gets a call, not even an exit.
void PhysicsWorld3D::Deliver(const Pair& pair, bool enter) {
  auto send = [&](const Ref<Collider>& selfRef, const Ref<Collider>& otherRef) {
    Collider* self = selfRef.get();
    if (!self || !otherRef) return;
    auto hook = [&](Component& component) {
      Collider* other = otherRef.get();
      if (!other) return;
      if (enter) {
        component.OnTriggerEnter(*other);
      } else {
        component.OnTriggerExit(*other);
      }
    };
    SceneObject& own = self->sceneObject();
    Rigidbody* body = self->attachedRigidbody();
    SceneObject* bodyObject = body ? &body->sceneObject() : nullptr;
    // Taken before the first send, so that it can tell afterwards whether the body's object
    // survived.
    const Ref<SceneObject> bodyRef(bodyObject);
    SendToObject(own, hook);
    // A body on the collider's own object was already reached by the first send and must not hear
    // of the pair twice.
    if (bodyObject && bodyRef && bodyObject != &own) SendToObject(*bodyObject, hook);
  };
  send(pair.a, pair.b);
  send(pair.b, pair.a);
}

// Tests all registered colliders in registry order, triggers or not, and stops when the span is
// full; an empty span gives 0. The orientation should be a unit quaternion, or the axes come out
// scaled.
int PhysicsWorld3D::OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& orientation,
                               std::span<Collider*> results, uint32_t layerMask) const {
  OrientedBox query;
  query.centre = centre;
  query.axes = glm::mat3_cast(orientation);
  query.halfExtents = glm::abs(halfExtents);
  int count = 0;
  for (Collider* collider : m_colliders) {
    if (static_cast<size_t>(count) >= results.size()) break;
    if (((layerMask >> collider->sceneObject().layer()) & 1u) == 0) continue;
    if (Overlaps(query, collider->WorldBox())) results[static_cast<size_t>(count++)] = collider;
  }
  return count;
}

}  // namespace engine
