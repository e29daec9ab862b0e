#include <algorithm>

#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world2d_internal.h"

namespace engine {

using namespace world2d;

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  if (rb.m_body) return;
  b2BodyDef def;
  Vec2 position;
  float angle = 0.0f;
  ObjectPose(rb.transform(), position, angle);
  def.type = ToB2(rb.bodyType);
  def.position = ToB2(position);
  def.angle = angle;
  def.linearVelocity = ToB2(rb.m_velocity);
  def.angularVelocity = rb.m_angularVelocity;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = std::max(0.0f, rb.drag);
  def.angularDamping = std::max(0.0f, rb.angularDrag);
  def.fixedRotation = rb.freezeRotation;
  def.enabled = rb.simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  // Must be set before the collider loop below, because NearestBody passes over a rigidbody whose
  // m_body is null.
  rb.m_body = m_world.CreateBody(&def);
  rb.m_appliedType = rb.bodyType;
  rb.m_appliedSimulated = rb.simulated;
  rb.m_appliedGravityScale = rb.gravityScale;
  rb.m_appliedDrag = rb.drag;
  rb.m_appliedAngularDrag = rb.angularDrag;
  rb.m_appliedFreezeRotation = rb.freezeRotation;
  rb.m_syncedPosition = position;
  rb.m_syncedAngle = angle;
  m_bodies.Add(rb);
  // Colliders below that now have this as their nearest body move onto it.
  for (Collider2D* collider : rb.sceneObject().GetComponentsInChildren<Collider2D>())
    if (collider->m_slot.listed && NearestBody(*collider) == &rb) BuildCollider(*collider);
  // BuildCollider sets the mass for a collider that moves here; this call covers a body that
  // received none.
  ApplyMass(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  if (!rb.m_body) return;
  // Kept in the component so that a later AddBody starts the new body with the same motion.
  rb.m_velocity = ToVec(rb.m_body->GetLinearVelocity());
  rb.m_angularVelocity = rb.m_body->GetAngularVelocity();
  for (Collider2D* collider : m_colliders) {
    if (collider->m_attached != &rb) continue;
    // The fixtures go while the body still exists; after DestroyBody the pointers in m_fixtures
    // would dangle.
    DestroyShapes(*collider);
    // The flag guards the counter: a collider counts once in m_pendingBuilds however often it is
    // marked.
    if (!collider->m_needsBuild) {
      collider->m_needsBuild = true;
      ++m_pendingBuilds;
    }
  }
  m_world.DestroyBody(rb.m_body);  // its joints say goodbye
  rb.m_body = nullptr;
  m_bodies.Remove(rb);
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
  // Recorded even when the body is not dynamic. A later change of type forces another call, so the
  // mass is not lost.
  rb.m_appliedMass = rb.mass;
  b2Body* body = rb.m_body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // The colliders give the distribution (density 1); the field gives the total.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  // Box2D turns a mass of zero or less into 1, so a tiny positive mass stands in for it.
  const float target = std::max(rb.mass, 1e-4f);
  const float centre2 = b2Dot(data.center, data.center);
  // Box2D gives the inertia about the body's origin. Only the part about the centre of mass scales
  // with the mass ratio; the offset part is added anew for the target. A unit square centred at
  // (2, 0) has mass 1 and inertia 1/6 + 4; for a target of 3 that becomes 3/6 + 12 = 12.5.
  const float aroundCentre = data.I - data.mass * centre2;
  data.I = data.mass > 0.0f ? aroundCentre * (target / data.mass) + target * centre2 : 0.0f;
  data.mass = target;
  body->SetMassData(&data);
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* body = rb.m_body;
  // SetType and SetFixedRotation both make Box2D recompute the mass from the fixtures' density, so
  // either change also requires ApplyMass, called once after both.
  bool massChanged = rb.mass != rb.m_appliedMass;
  if (rb.bodyType != rb.m_appliedType) {
    body->SetType(ToB2(rb.bodyType));
    rb.m_appliedType = rb.bodyType;
    massChanged = true;
    RequestNewContacts();
  }
  if (rb.freezeRotation != rb.m_appliedFreezeRotation) {
    body->SetFixedRotation(rb.freezeRotation);
    rb.m_appliedFreezeRotation = rb.freezeRotation;
    massChanged = true;
  }
  if (massChanged) ApplyMass(rb);
  if (rb.gravityScale != rb.m_appliedGravityScale) {
    body->SetGravityScale(rb.gravityScale);
    // A sleeping body is not integrated and would ignore the new gravity until something else woke
    // it.
    body->SetAwake(true);
    rb.m_appliedGravityScale = rb.gravityScale;
  }
  if (rb.drag != rb.m_appliedDrag) {
    body->SetLinearDamping(std::max(0.0f, rb.drag));
    rb.m_appliedDrag = rb.drag;
  }
  if (rb.angularDrag != rb.m_appliedAngularDrag) {
    body->SetAngularDamping(std::max(0.0f, rb.angularDrag));
    rb.m_appliedAngularDrag = rb.angularDrag;
  }
  if (rb.simulated != rb.m_appliedSimulated) {
    body->SetEnabled(rb.simulated);  // switching off ends its contacts at once
    rb.m_appliedSimulated = rb.simulated;
    if (rb.simulated) RequestNewContacts();
  }
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
  ApplyBodySettings(rb);
  b2Body* body = rb.m_body;
  rb.m_placePending = false;
  Vec2 position;
  float angle = 0.0f;
  ObjectPose(rb.transform(), position, angle);
  if (Moved(position, rb.m_syncedPosition, angle, rb.m_syncedAngle)) {
    // Moved by other code (or by a parent): teleport, keeping the body's unwrapped angle. The
    // teleport waits until the step knows whether the origin moves (see PlaceBodies).
    const float current = body->GetAngle();
    const bool isStatic = body->GetType() == b2_staticBody;
    DeferPlacement(rb, ToB2(position), current + WrapPi(angle - current), isStatic);
    if (!isStatic) body->SetAwake(true);
    rb.m_syncedPosition = position;
    rb.m_syncedAngle = angle;
  }
  if (!rb.m_hasMovePosition && !rb.m_hasMoveRotation) return;
  const b2Transform at = PlacementOf(*body);
  const b2Vec2 target = rb.m_hasMovePosition ? ToB2(rb.m_movePosition) : at.p;
  const float targetAngle = rb.m_hasMoveRotation ? rb.m_moveAngle : PlacementAngle(rb);
  rb.m_hasMovePosition = rb.m_hasMoveRotation = false;
  // The world caps a body's travel per step; farther moves jump.
  const bool tooFar = (target - at.p).Length() > 0.9f * b2_maxTranslation;
  if (body->GetType() == b2_staticBody || !body->IsEnabled() || tooFar) {
    DeferPlacement(rb, target, targetAngle, true);
    return;
  }
  rb.m_velocityBeforeMove = ToVec(body->GetLinearVelocity());
  rb.m_angularBeforeMove = body->GetAngularVelocity();
  body->SetLinearVelocity((1.0f / m_stepSeconds) * (target - at.p));
  body->SetAngularVelocity(WrapPi(targetAngle - PlacementAngle(rb)) / m_stepSeconds);
  body->SetAwake(true);
  rb.m_moving = true;
}

void PhysicsWorld2D::DeferPlacement(Rigidbody2D& rb, b2Vec2 position, float angle, bool wakesTouching) {
  rb.m_placePending = true;
  rb.m_placePosition = ToVec(position);
  rb.m_placeAngle = angle;
  rb.m_placeWakesTouching = rb.m_placeWakesTouching || wakesTouching;
}

b2Transform PhysicsWorld2D::PlacementOf(const b2Body& body) {
  // Box2D 2.4 reads user data through a non-const accessor only.
  const auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body&>(body).GetUserData().pointer);
  if (!rb || !rb->m_placePending) return body.GetTransform();
  return b2Transform(ToB2(rb->m_placePosition), b2Rot(rb->m_placeAngle));
}

float PhysicsWorld2D::PlacementAngle(const Rigidbody2D& rb) {
  return rb.m_placePending ? rb.m_placeAngle : rb.m_body->GetAngle();
}

void PhysicsWorld2D::PlaceBody(Rigidbody2D& rb, bool carriedByShift) {
  if (!rb.m_placePending) return;
  rb.m_placePending = false;
  b2Body* body = rb.m_body;
  // One carried by the shift already stands where it should: placing it again would only move
  // its shapes in the broad phase twice.
  if (!carriedByShift) body->SetTransform(ToB2(rb.m_placePosition), rb.m_placeAngle);
  if (rb.m_placeWakesTouching) {
    rb.m_placeWakesTouching = false;
    WakeBodiesTouching(*body);
  }
}

void PhysicsWorld2D::PlaceBodies() {
  for (Rigidbody2D* rb : m_bodies) PlaceBody(*rb, false);
}

void PhysicsWorld2D::WriteBack() {
  m_writeOrder.clear();
  for (Rigidbody2D* rb : m_bodies) {
    b2Body* body = rb->m_body;
    if (rb->m_moving) {
      body->SetLinearVelocity(ToB2(rb->m_velocityBeforeMove));
      body->SetAngularVelocity(rb->m_angularBeforeMove);
      rb->m_moving = false;
    }
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    // Measured from the last synced pose, not the last step, so a slow drift adds up until it
    // passes the tolerance and is written.
    if (!Moved(ToVec(body->GetPosition()), rb->m_syncedPosition, body->GetAngle(), rb->m_syncedAngle))
      continue;
    rb->m_depth = Depth(rb->sceneObject());
    m_writeOrder.push_back(rb);
  }
  // Parents first, so that a child's world pose is set after its parent has moved.
  std::sort(m_writeOrder.begin(), m_writeOrder.end(),
            [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->m_depth < b->m_depth; });
  for (Rigidbody2D* rb : m_writeOrder) {
    Transform& t = rb->transform();
    const b2Body* body = rb->m_body;
    const Quat rotation = t.rotation();
    // Only the difference about z is applied, in front of the existing rotation, which keeps the
    // object's tilt about x and y, and its z position is kept too.
    const float turn = WrapPi(body->GetAngle() - AngleOf(rotation));
    const Vec3 position = t.position();
    const b2Vec2 p = body->GetPosition();
    t.SetPositionAndRotation(Vec3(p.x, p.y, position.z), glm::angleAxis(turn, Vec3(0, 0, 1)) * rotation);
    // Read back from the transform and not copied from the body; otherwise rounding in the
    // hierarchy could look like a move by other code at the next SyncBody.
    ObjectPose(t, rb->m_syncedPosition, rb->m_syncedAngle);
  }
}

// The search starts at the collider's own object and goes up through its parents. Null means that
// the collider gets a static body of its own.
Rigidbody2D* PhysicsWorld2D::NearestBody(const Collider2D& collider) const {
  for (const SceneObject* o = &collider.sceneObject(); o; o = o->parentObject()) {
    Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
    if (rb && rb->isActiveAndEnabled() && rb->m_body) return rb;
  }
  return nullptr;
}

}  // namespace engine
