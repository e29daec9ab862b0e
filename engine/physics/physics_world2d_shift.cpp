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

void PhysicsWorld2D::SyncColliders() {
  // One pass brings every collider up to date, measures how far each static one moved and sorts
  // them by the shift that a collider of the level made just now, the likely one.
  const Vec2 predicted = PredictedShift();
  Vec2 listShift = predicted;
  bool listShifting = !Near(predicted, Vec2(0.0f));
  m_toPlace.clear();
  size_t statics = 0;
  size_t sharing = 0;
  Vec2 candidate(0.0f);  // the translation most statics share, by a majority vote
  int votes = 0;
  for (size_t i = 0; i < m_colliders.size(); ++i) {
    Collider2D& collider = *m_colliders[i];
    collider.m_rebuilt = false;
    collider.m_sharedShift = false;
    SyncCollider(collider);
    if (!collider.m_ownBody) continue;
    ++statics;
    if (collider.m_rebuilt || collider.m_turned) {
      if (votes > 0) --votes;
    } else if (votes == 0) {
      candidate = collider.m_levelDelta;
      votes = 1;
    } else {
      votes += Near(collider.m_levelDelta, candidate) ? 1 : -1;
    }
    if (Classify(collider, listShift, listShifting)) ++sharing;
  }
  if (!m_shiftEnabled || votes == 0) candidate = Vec2(0.0f);
  const Vec2 shift = listShifting && Near(candidate, predicted) ? predicted : candidate;
  bool shifting = !Near(shift, Vec2(0.0f));
  if (shifting && !(listShifting && shift == listShift)) {
    // The guess missed (the level started moving, or the collider it came from was recycled).
    listShift = shift;
    listShifting = true;
    sharing = Classify(shift, true);
  }
  shifting = shifting && WorthShifting(shift, sharing, statics);
  if (!shifting && listShifting) Classify(Vec2(0.0f), false);
  if (shifting) {
    ShiftOrigin(shift);
  } else {
    PlaceBodies();
  }
  PlaceStatics();
}

bool PhysicsWorld2D::Classify(Collider2D& collider, Vec2 shift, bool shifting) {
  if (shifting) {
    collider.m_sharedShift = !collider.m_rebuilt && !collider.m_turned && Near(collider.m_levelDelta, shift);
    if (!collider.m_sharedShift) {
      m_toPlace.push_back(&collider);  // also one built just now: the shift moves it away
    } else if (!m_leader) {
      m_leader = &collider;
    }
    return collider.m_sharedShift;
  }
  collider.m_sharedShift = false;
  if (!collider.m_rebuilt && (collider.m_turned || !Near(collider.m_levelDelta, Vec2(0.0f))))
    m_toPlace.push_back(&collider);
  return false;
}

size_t PhysicsWorld2D::Classify(Vec2 shift, bool shifting) {
  m_toPlace.clear();
  m_leader = nullptr;
  size_t sharing = 0;
  for (Collider2D* collider : m_colliders)
    if (collider->m_ownBody && Classify(*collider, shift, shifting)) ++sharing;
  return sharing;
}

bool PhysicsWorld2D::WorthShifting(Vec2 shift, size_t sharing, size_t statics) const {
  // Most statics must share the shift, and fewer things go back than would move one by one.
  size_t putBack = m_joints.size() + (statics - sharing);
  for (const Rigidbody2D* rb : m_bodies)
    if (!CarriedBy(*rb, ToB2(shift))) ++putBack;
  return 2 * sharing > statics && sharing > putBack;
}

bool PhysicsWorld2D::CarriedBy(const Rigidbody2D& rb, b2Vec2 shift) {
  // A body whose object moved by the shift this step (a kinematic body riding on the level):
  // moving the origin puts it where it is going.
  if (!rb.m_placePending) return false;
  const b2Body& body = *rb.m_body;
  return Near(ToVec(body.GetPosition() + shift), rb.m_placePosition) &&
         std::abs(rb.m_placeAngle - body.GetAngle()) <= kPoseTolerance;
}

Vec2 PhysicsWorld2D::PredictedShift() {
  Collider2D* leader = m_leader;
  m_leader = nullptr;
  if (!m_shiftEnabled || !leader || !leader->m_ownBody || leader->m_needsBuild) return Vec2(0.0f);
  const Affine2D world = PlanarWorldPose(leader->transform());
  const b2Transform& xf = leader->m_ownBody->GetTransform();
  return Turned(world, xf.q) ? Vec2(0.0f) : world.origin - ToVec(xf.p);
}

void PhysicsWorld2D::ShiftOrigin(Vec2 shift) {
  const b2Vec2 moved = ToB2(shift);
  for (Rigidbody2D* rb : m_bodies) {
    // Kept exactly, so that putting a body back leaves it bit for bit where it was.
    rb->m_restorePosition = ToVec(rb->m_body->GetPosition());
    rb->m_restoreAngle = rb->m_body->GetAngle();
    rb->m_carried = CarriedBy(*rb, moved);
  }
  m_world.ShiftOrigin(-moved);  // it subtracts its argument from every position
  m_stepShift = moved;
  ++m_shiftCount;
  m_ground->SetTransform(b2Vec2_zero, 0.0f);
  for (Rigidbody2D* rb : m_bodies) {
    b2Body* body = rb->m_body;
    if (rb->m_placePending) {
      PlaceBody(*rb, rb->m_carried);
    } else {
      body->SetTransform(ToB2(rb->m_restorePosition), rb->m_restoreAngle);
    }
    if (body->GetType() == b2_dynamicBody && body->IsEnabled() && !body->IsAwake()) WakeIfNearLevel(*body);
  }
}

void PhysicsWorld2D::PlaceStatics() {
  for (Collider2D* collider : m_toPlace) {
    b2Body* body = collider->m_ownBody;
    const Affine2D& world = collider->m_worldPose;
    body->SetTransform(ToB2(world.origin), collider->m_turned ? AngleOf(world) : body->GetAngle());
    // One that is only put back after the origin moved with the level wakes nothing: in the
    // world it stood still.
    if (!collider->m_rebuilt && (collider->m_turned || !Near(collider->m_levelDelta, Vec2(0.0f))))
      WakeBodiesTouching(*body);
  }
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
