/*
 * Turns Box2D's contact callbacks into events and delivers them to components afterwards, outside
 * those callbacks. Record reduces the contacts of multi-piece colliders to one begin and one end
 * per pair and queues the result in m_events. Deliver takes the queue and calls DeliverTo once for
 * either side, which presents the event as seen from that side. Events hold Refs because a
 * collider may be gone by the time its turn comes.
 */
#include <algorithm>

#include "engine/physics/collision2d.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world2d_internal.h"

namespace engine {

using namespace world2d;

// ---------------------------------------------------------------------------------------------
// Contacts

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
  Record(contact, true);
}
void PhysicsWorld2D::EndContact(b2Contact* contact) {
  Record(contact, false);
}

// Returns true when the change should be reported: the first piece to touch or the last to part.
// For two pieces landing and leaving, the count runs 1, 2, 1, 0 and the results are true, false,
// false, true.
bool PhysicsWorld2D::CountPair(const Collider2D* a, const Collider2D* b, int delta) {
  // Ordering the pointers makes (a, b) and (b, a) the same entry, as Box2D may give the fixtures
  // in either order.
  if (b < a) std::swap(a, b);
  for (size_t i = 0; i < m_pairs.size(); ++i) {
    PairCount& pair = m_pairs[i];
    if (pair.a != a || pair.b != b) continue;
    pair.count += delta;
    if (pair.count > 0) return false;
    // The order of the pairs has no meaning, so the last one fills the gap.
    m_pairs[i] = m_pairs.back();
    m_pairs.pop_back();
    return true;
  }
  if (delta > 0) m_pairs.push_back({a, b, delta});
  return true;
}

void PhysicsWorld2D::Record(b2Contact* contact, bool begin) {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fixtureA);
  Collider2D* b = ColliderOf(fixtureB);
  if (!a || !b) return;
  // Colliders made of several pieces report once per pair of colliders.
  if ((a->m_fixtures.size() > 1 || b->m_fixtures.size() > 1) && !CountPair(a, b, begin ? 1 : -1)) return;
  const bool trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
  ContactEvent event;
  event.kind = trigger ? (begin ? ContactKind::TriggerEnter : ContactKind::TriggerExit)
                       : (begin ? ContactKind::CollisionEnter : ContactKind::CollisionExit);
  event.a = a;
  event.b = b;
  // Only the start of a solid contact carries geometry; trigger and exit events keep a zero
  // normal, zero velocity and no points.
  if (begin && !trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.normal = ToVec(manifold.normal);
    event.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    const b2Body* bodyA = fixtureA->GetBody();
    const b2Body* bodyB = fixtureB->GetBody();
    // The velocities are taken at the contact point so that spin counts as well; without a point,
    // body B's centre of mass is used.
    b2Vec2 at = event.pointCount > 0 ? manifold.points[0] : bodyB->GetWorldCenter();
    for (int i = 0; i < event.pointCount; ++i) event.points[i] = ToVec(manifold.points[i]);
    event.relativeVelocity =
        ToVec(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
  }
  m_events.push_back(std::move(event));
}

void PhysicsWorld2D::Deliver() {
  // Callbacks may start or end contacts (disabling a collider ends its contacts at once): those
  // are collected for the next delivery.
  m_delivering.swap(m_events);
  for (const ContactEvent& event : m_delivering) {
    Collider2D* a = event.a.get();
    Collider2D* b = event.b.get();
    if (!a || !b) continue;
    DeliverTo(*a, *b, event, true);
    // The callbacks of the first side may have destroyed either collider, so both are looked up
    // again.
    a = event.a.get();
    b = event.b.get();
    if (!a || !b) continue;
    DeliverTo(*b, *a, event, false);
  }
  m_delivering.clear();
}

void PhysicsWorld2D::DeliverTo(Collider2D& self, Collider2D& other, const ContactEvent& event, bool selfIsA) {
  const Ref<Collider2D> selfRef(&self);
  const Ref<Collider2D> otherRef(&other);
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &self;
  collision.rigidbody = other.m_attached;
  collision.otherRigidbody = self.m_attached;
  // The stored normal runs from a to b, and either side gets it pointing from the other collider
  // towards itself. The velocity is the other's relative to its own: if a falls at (0, -5) onto a
  // resting b, a is told (0, 5) and b (0, -5).
  collision.normal = selfIsA ? -event.normal : event.normal;
  collision.relativeVelocity = selfIsA ? event.relativeVelocity : -event.relativeVelocity;
  collision.contactCount = event.pointCount;
  collision.points[0] = event.points[0];
  collision.points[1] = event.points[1];
  auto hook = [&](Component& component) {
    // Checked again before every component, since the one before it may have destroyed either
    // collider.
    if (!otherRef || !selfRef) return;
    switch (event.kind) {
      case ContactKind::TriggerEnter:
        component.OnTriggerEnter2D(other);
        break;
      case ContactKind::TriggerExit:
        component.OnTriggerExit2D(other);
        break;
      case ContactKind::CollisionEnter:
        component.OnCollisionEnter2D(collision);
        break;
      case ContactKind::CollisionExit:
        component.OnCollisionExit2D(collision);
        break;
    }
  };
  SceneObject& own = self.sceneObject();
  SendToObject(own, hook);
  // The hooks above may also have detached the collider from its body, so m_attached is read only
  // now.
  if (!selfRef || !self.m_attached) return;
  SceneObject& bodyObject = self.m_attached->sceneObject();
  // A collider on the same object as its body has already been heard there and must not report
  // twice.
  if (&bodyObject != &own) SendToObject(bodyObject, hook);
}

}  // namespace engine
