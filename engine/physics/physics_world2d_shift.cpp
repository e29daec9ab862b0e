#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world2d_internal.h"
#include "engine/physics/planar_pose.h"

namespace engine {

using namespace world2d;

namespace {

// Finds whether a box touches a static shape that moved with the level this step.
class LevelQuery final : public b2QueryCallback {
 public:
  using Test = bool (*)(const b2Fixture*);
  LevelQuery(const b2Body& self, Test movedWithLevel) : m_self(self), m_movedWithLevel(movedWithLevel) {}

  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->GetBody() == &m_self) return true;
    found = m_movedWithLevel(fixture);
    return !found;
  }

  bool found = false;

 private:
  const b2Body& m_self;
  Test m_movedWithLevel;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Moving the origin with the level
//
// A rising level moves every one of its static shapes each step, and Box2D re-inserts each
// moved shape into its broad phase. ShiftOrigin instead moves every body, joint and broad-phase
// proxy in place. So when most static colliders moved by one translation, the origin is moved by
// it and what did not share it (the player's bodies, the stand-ins of joints, the few shapes
// that moved otherwise) is put back. Box2D's frame is the world's again before the step: game
// code reads world coordinates, and no offset grows over a long run.

bool PhysicsWorld2D::MovedWithLevel(const b2Fixture* fixture) {
  const Collider2D* collider = ColliderOf(fixture);
  return collider && collider->m_sharedShift;
}

void PhysicsWorld2D::ShiftWithLevel() {
  b2Vec2 shift;
  if (!LevelShift(shift)) return;
  for (Rigidbody2D* rb : m_bodies) {
    // Kept exactly, so that putting a body back leaves it bit for bit where it was.
    rb->m_restorePosition = ToVec(rb->m_body->GetPosition());
    rb->m_restoreAngle = rb->m_body->GetAngle();
  }
  m_world.ShiftOrigin(-shift);  // it subtracts its argument from every position
  m_ground->SetTransform(b2Vec2_zero, 0.0f);
  m_stepShift = shift;
  ++m_shiftCount;
}

bool PhysicsWorld2D::LevelShift(b2Vec2& shift) {
  // Measures every static collider's pose once for the step, and finds by a majority vote the
  // translation that most of them share.
  size_t statics = 0;
  Vec2 candidate(0.0f);
  int votes = 0;
  for (Collider2D* collider : m_colliders) {
    collider->m_sharedShift = false;
    if (!collider->m_ownBody || collider->m_needsBuild) continue;
    const b2Transform& xf = collider->m_ownBody->GetTransform();
    collider->m_worldPose = PlanarWorldPose(collider->transform());
    collider->m_levelDelta = collider->m_worldPose.origin - ToVec(xf.p);
    collider->m_turned = Turned(collider->m_worldPose, xf.q);
    ++statics;
    if (!m_shiftEnabled) continue;
    if (collider->m_turned) {
      if (votes > 0) --votes;
    } else if (votes == 0) {
      candidate = collider->m_levelDelta;
      votes = 1;
    } else {
      votes += Near(collider->m_levelDelta, candidate) ? 1 : -1;
    }
  }
  if (!m_shiftEnabled || votes == 0 || Near(candidate, Vec2(0.0f))) return false;
  size_t sharing = 0;
  for (Collider2D* collider : m_colliders) {
    if (!collider->m_ownBody || collider->m_needsBuild || collider->m_turned) continue;
    if (!Near(collider->m_levelDelta, candidate)) continue;
    collider->m_sharedShift = true;
    ++sharing;
  }
  // Worth it only when fewer things go back than would move one by one.
  const size_t putBack = m_bodies.size() + m_joints.size() + (statics - sharing);
  if (2 * sharing <= statics || sharing <= putBack) {
    for (Collider2D* collider : m_colliders) collider->m_sharedShift = false;
    return false;
  }
  shift = ToB2(candidate);
  return true;
}

void PhysicsWorld2D::RestoreAfterShift(Rigidbody2D& rb) {
  b2Body* body = rb.m_body;
  body->SetTransform(ToB2(rb.m_restorePosition), rb.m_restoreAngle);
  if (body->GetType() == b2_dynamicBody && body->IsEnabled() && !body->IsAwake()) WakeIfNearLevel(*body);
}

void PhysicsWorld2D::WakeIfNearLevel(b2Body& body) {
  // The level's shapes did not move for Box2D, so they wake no sleeping body: look from the body
  // instead, over where it was and is relative to the level, as a moved shape would have looked.
  LevelQuery query(body, &MovedWithLevel);
  for (b2Fixture* fixture = body.GetFixtureList(); fixture && !query.found; fixture = fixture->GetNext()) {
    for (int child = 0; child < fixture->GetShape()->GetChildCount() && !query.found; ++child) {
      b2AABB now;
      fixture->GetShape()->ComputeAABB(&now, body.GetTransform(), child);
      b2AABB before = now;
      before.lowerBound += m_stepShift;
      before.upperBound += m_stepShift;
      b2AABB swept;
      swept.Combine(now, before);
      m_world.QueryAABB(&query, swept);
    }
  }
  if (query.found) body.SetAwake(true);
}

}  // namespace engine
