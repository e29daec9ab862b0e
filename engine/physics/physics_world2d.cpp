#include "engine/physics/physics_world2d.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world2d_internal.h"

namespace engine {

using namespace world2d;

namespace {

// Wakes the sleeping dynamic bodies whose shapes lie near a box.
class WakeQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
    return true;
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Setup

PhysicsWorld2D::PhysicsWorld2D() : m_world(b2Vec2(0.0f, -9.81f)) {
  m_world.SetContactListener(this);
  m_world.SetContactFilter(this);
  m_world.SetDestructionListener(this);
  b2BodyDef ground;
  m_ground = m_world.CreateBody(&ground);
  m_matrix.fill(0xffffffffu);
  m_events.reserve(256);
  m_delivering.reserve(256);
  m_pairs.reserve(64);
  m_toPlace.reserve(64);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The world frees every body with it; components still registered forget theirs.
  for (Rigidbody2D* body : m_bodies) {
    body->m_body = nullptr;
    body->m_slot.listed = false;
  }
  for (Collider2D* collider : m_colliders) {
    collider->m_chain = ParentChains::kNone;
    collider->m_ownPoseKnown = false;
    collider->m_ownBody = nullptr;
    collider->m_fixtures.clear();
    collider->m_attached = nullptr;
    collider->m_slot.listed = false;
  }
  for (Joint2D* joint : m_joints) {
    joint->m_joint = nullptr;
    joint->m_frameBody = nullptr;
    joint->m_slot.listed = false;
  }
}

Vec2 PhysicsWorld2D::gravity() const {
  return ToVec(m_world.GetGravity());
}
void PhysicsWorld2D::SetGravity(Vec2 gravity) {
  m_world.SetGravity(ToB2(gravity));
}

// ---------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("Layer numbers must be between 0 and 31, got " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  const uint32_t bitA = 1u << layerA;
  const uint32_t bitB = 1u << layerB;
  if (ignore) {
    m_matrix[static_cast<size_t>(layerA)] &= ~bitB;
    m_matrix[static_cast<size_t>(layerB)] &= ~bitA;
  } else {
    m_matrix[static_cast<size_t>(layerA)] |= bitB;
    m_matrix[static_cast<size_t>(layerB)] |= bitA;
  }
  m_pendingRefilter |= bitA | bitB;
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return ((m_matrix[static_cast<size_t>(layerA)] >> layerB) & 1u) == 0;
}

uint32_t PhysicsWorld2D::LayerCollisionMask(int layer) const {
  return ValidLayer(layer) ? m_matrix[static_cast<size_t>(layer)] : 0u;
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* a = ColliderOf(fixtureA);
  const Collider2D* b = ColliderOf(fixtureB);
  if (!a || !b) return true;
  return ((m_matrix[static_cast<size_t>(a->m_layer)] >> b->m_layer) & 1u) != 0;
}

void PhysicsWorld2D::RefilterLayers(uint32_t layers) {
  for (Collider2D* collider : m_colliders) {
    if (((layers >> collider->m_layer) & 1u) == 0) continue;
    for (b2Fixture* fixture : collider->m_fixtures) fixture->Refilter();
    // Contacts of sleeping bodies are not looked at: the moving side must be awake.
    if (collider->m_attached && collider->m_attached->m_body->GetType() != b2_staticBody)
      collider->m_attached->m_body->SetAwake(true);
  }
  RequestNewContacts();
}

void PhysicsWorld2D::RequestNewContacts() {
  // Moving any body makes the world look for new pairs at the start of its next step; without
  // it, pairs allowed again would only begin a step later.
  m_ground->SetTransform(b2Vec2_zero, 0.0f);
}

void PhysicsWorld2D::WakeBodiesTouching(b2Body& body) {
  // Shapes of bodies that never sleep (static ones, moved by their transform) do not wake the
  // sleeping bodies they reach, and a sleeping body reports no contact: wake them here.
  if (!m_anyAsleep) return;
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
    if (!edge->other->IsAwake()) edge->other->SetAwake(true);
  // A fixture's own box is not moved by an origin shift: measure the shape where it is.
  WakeQuery query;
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      b2AABB box;
      fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), child);
      m_world.QueryAABB(&query, box);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld2D::PhysicsStep(float dt) {
  m_stepSeconds = dt > 0.0f ? dt : 0.02f;
  auto updateAsleep = [this] {
    m_anyAsleep = false;
    for (const Rigidbody2D* rb : m_bodies) {
      const b2Body* body = rb->m_body;
      if (body->GetType() == b2_dynamicBody && body->IsEnabled() && !body->IsAwake()) m_anyAsleep = true;
    }
  };
  if (m_pendingRefilter) {
    RefilterLayers(m_pendingRefilter);
    m_pendingRefilter = 0;
  }
  updateAsleep();
  for (size_t i = 0; i < m_bodies.size(); ++i) SyncBody(*m_bodies[i]);
  updateAsleep();
  m_chains.Refresh();
  SyncColliders();
  for (size_t i = 0; i < m_joints.size(); ++i) SyncJoint(*m_joints[i]);
  m_stepShift.SetZero();
  m_stepping = true;
  m_world.Step(dt, kVelocityIterations, kPositionIterations);
  m_stepping = false;
  WriteBack();
  updateAsleep();
  Deliver();
}

}  // namespace engine
