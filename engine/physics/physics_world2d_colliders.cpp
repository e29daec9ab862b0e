#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world2d_internal.h"
#include "engine/physics/planar_pose.h"

namespace engine {

using namespace world2d;

namespace {

// Creates the fixtures of one collider on a body, refusing shapes the engine cannot handle.
class FixtureSink final : public ShapeSink {
 public:
  FixtureSink(b2Body& body, Collider2D& collider, std::vector<b2Fixture*>& out) : m_body(body), m_out(out) {
    m_def.isSensor = collider.isTrigger;
    m_def.friction = std::max(0.0f, collider.friction);
    m_def.restitution = std::max(0.0f, collider.bounciness);
    // A trigger has no density, so it does not shift the centre of mass or add inertia to the body
    // it sits on.
    m_def.density = collider.isTrigger ? 0.0f : 1.0f;
    m_def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  }

  // A refused polygon is dropped whole, before any fixture is made; the collider's other pieces
  // are unaffected.
  void AddPolygon(const Vec2* points, int count) override {
    if (count < 3 || count > b2_maxPolygonVertices) return;
    b2Vec2 v[b2_maxPolygonVertices];
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
      if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
      v[i] = ToB2(points[i]);
    }
    for (int i = 0; i < count; ++i) {
      const b2Vec2 a = v[i];
      const b2Vec2 b = v[(i + 1) % count];
      // The limit is an edge of twice b2_linearSlop, squared on both sides to avoid a root. The
      // index wraps, so the closing edge is tested too.
      if (b2DistanceSquared(a, b) < 4.0f * b2_linearSlop * b2_linearSlop) return;
      area += b2Cross(a, b);
    }
    // The sum is twice the signed area: a unit square gives 2 or -2 depending on its winding.
    // Taking the absolute value accepts both windings.
    if (std::abs(area) < 1e-5f) return;
    b2PolygonShape shape;
    shape.Set(v, count);
    m_def.shape = &shape;
    // CreateFixture clones the shape, so the local one may go out of scope.
    m_out.push_back(m_body.CreateFixture(&m_def));
  }

  void AddCircle(Vec2 centre, float radius) override {
    // Written as a negation so that a NaN radius is refused as well.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
      return;
    b2CircleShape shape;
    shape.m_p = ToB2(centre);
    shape.m_radius = radius;
    m_def.shape = &shape;
    m_out.push_back(m_body.CreateFixture(&m_def));
  }

 private:
  b2Body& m_body;
  std::vector<b2Fixture*>& m_out;
  b2FixtureDef m_def;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  if (!m_colliders.Add(collider)) return;
  BuildCollider(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  if (!collider.m_slot.listed) return;
  Rigidbody2D* attached = collider.m_attached;
  DestroyShapes(collider);
  if (attached) ApplyMass(*attached);
  if (collider.m_needsBuild) {
    collider.m_needsBuild = false;
    --m_pendingBuilds;
  }
  m_chains.Release(collider.m_chain);
  collider.m_chain = ParentChains::kNone;
  collider.m_ownPoseKnown = false;
  m_colliders.Remove(collider);
}

// Covers values that are baked into the fixtures when they are made. A new setting of that kind
// must be hashed too, or SyncCollider will not notice that it changed.
uint64_t PhysicsWorld2D::ShapeHash(const Collider2D& collider) const {
  ShapeHasher hasher;
  hasher.Add(collider.isTrigger);
  hasher.Add(collider.offset);
  hasher.Add(collider.friction);
  hasher.Add(collider.bounciness);
  collider.HashShape(hasher);
  return hasher.value();
}

// Leaves the collider without fixtures or a body. It does not restore the mass of a shared body,
// which Box2D recomputes as fixtures go; callers follow up with ApplyMass.
void PhysicsWorld2D::DestroyShapes(Collider2D& collider) {
  if (collider.m_ownBody) {
    // Destroying the body takes its fixtures with it, while a shared body below loses only the
    // ones made for this collider.
    m_world.DestroyBody(collider.m_ownBody);
    collider.m_ownBody = nullptr;
    if (m_leader == &collider) m_leader = nullptr;
  } else if (collider.m_attached && collider.m_attached->m_body) {
    for (b2Fixture* fixture : collider.m_fixtures) collider.m_attached->m_body->DestroyFixture(fixture);
  }
  collider.m_fixtures.clear();
  collider.m_attached = nullptr;
}

void PhysicsWorld2D::BuildCollider(Collider2D& collider) {
  Rigidbody2D* previous = collider.m_attached;
  DestroyShapes(collider);
  if (collider.m_needsBuild) {
    collider.m_needsBuild = false;
    --m_pendingBuilds;
  }
  Rigidbody2D* rb = NearestBody(collider);
  // Losing the shapes gave the body a mass from the rest of them; the field sets it again.
  if (previous && previous != rb) ApplyMass(*previous);
  collider.m_builtParents = ParentChainKey(collider.sceneObject());
  collider.m_worldPose = PlanarWorldPose(collider.transform());
  FollowParent(collider);
  b2Body* body = nullptr;
  if (rb) {
    body = rb->m_body;
    collider.m_attached = rb;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(collider.m_worldPose.origin);
    def.angle = AngleOf(collider.m_worldPose);
    body = m_world.CreateBody(&def);
    collider.m_ownBody = body;
  }
  collider.m_layer = collider.sceneObject().layer();
  collider.m_turned = false;
  collider.m_levelDelta = Vec2(0.0f);
  collider.m_rebuilt = true;
  collider.m_placedXAxis = collider.m_worldPose.xAxis;
  collider.m_placedYAxis = collider.m_worldPose.yAxis;
  collider.m_builtFrame = FrameIn(collider.m_worldPose, PlacementOf(*body));
  collider.m_builtHash = ShapeHash(collider);
  FixtureSink sink(*body, collider, collider.m_fixtures);
  collider.BuildShapes(collider.m_builtFrame, sink);
  if (rb) ApplyMass(*rb);
  if (body->GetType() == b2_staticBody) {
    WakeBodiesTouching(*body);
  } else {
    body->SetAwake(true);
  }
}

// Handles the colliders that RemoveBody left without shapes. BuildCollider clears the flag and
// lowers the count.
void PhysicsWorld2D::BuildPendingColliders() {
  if (m_pendingBuilds == 0) return;
  for (size_t i = 0; i < m_colliders.size(); ++i)
    if (m_colliders[i]->m_needsBuild) BuildCollider(*m_colliders[i]);
}

void PhysicsWorld2D::SyncCollider(Collider2D& collider) {
  if (collider.m_needsBuild) {
    BuildCollider(collider);
    return;
  }
  Affine2D& world = collider.m_worldPose;
  b2Body* body = collider.m_ownBody ? collider.m_ownBody : collider.m_attached->m_body;
  if (collider.m_chain != ParentChains::kNone && m_chains[collider.m_chain].key != collider.m_builtParents) {
    // An ancestor above its parent was re-parented: the nearest body may be another one now.
    collider.m_builtParents = m_chains[collider.m_chain].key;
    if (NearestBody(collider) != collider.m_attached) {
      BuildCollider(collider);
      return;
    }
  }
  if (!PlaceFromParent(collider)) {
    // Re-parented (itself or an ancestor): the nearest body may be another one now.
    const uint64_t parents = ParentChainKey(collider.sceneObject());
    if (parents != collider.m_builtParents) {
      collider.m_builtParents = parents;
      if (NearestBody(collider) != collider.m_attached) {
        BuildCollider(collider);
        return;
      }
    }
    const int layer = collider.sceneObject().layer();
    if (layer != collider.m_layer) {
      collider.m_layer = layer;
      for (b2Fixture* fixture : collider.m_fixtures) fixture->Refilter();
      RequestNewContacts();
      if (body->GetType() == b2_staticBody) {
        WakeBodiesTouching(*body);
      } else {
        body->SetAwake(true);
      }
    }
    world = PlanarWorldPose(collider.transform());
    FollowParent(collider);
  }
  // A static collider's body is only placed once the step knows whether the origin moves (see
  // PlaceStatics); its frame is checked against where it will stand.
  // A collider's own body has no component of its own: no teleport waits for it.
  b2Transform placed = collider.m_ownBody ? body->GetTransform() : PlacementOf(*body);
  bool sameAxes = false;
  if (collider.m_ownBody) {
    collider.m_levelDelta = world.origin - ToVec(placed.p);
    collider.m_turned = Turned(world, placed.q);
    if (collider.m_turned) placed.q.Set(AngleOf(world));
    placed.p = ToB2(world.origin);
    sameAxes =
        !collider.m_turned && world.xAxis == collider.m_placedXAxis && world.yAxis == collider.m_placedYAxis;
  }
  if (ShapeHash(collider) != collider.m_builtHash ||
      (!sameAxes && !FrameIn(world, placed).NearlyEquals(collider.m_builtFrame, kFrameTolerance))) {
    BuildCollider(collider);
    return;
  }
  collider.m_placedXAxis = world.xAxis;
  collider.m_placedYAxis = world.yAxis;
}

bool PhysicsWorld2D::PlaceFromParent(Collider2D& collider) {
  if (!collider.m_ownPoseKnown) return false;
  if (collider.m_chain == ParentChains::kNone) {
    if (collider.transform().changeCount() != collider.m_changesSeen) return false;
    collider.m_worldPose = collider.m_ownPose;
    return true;
  }
  const ParentChains::Chain& chain = m_chains[collider.m_chain];
  if (!chain.usable) return false;
  // Most steps no child of a rising trolley changed: its children's objects need not be read.
  if (!chain.childrenStill && collider.transform().changeCount() != collider.m_changesSeen) return false;
  collider.m_worldPose = chain.Place(collider.m_ownPose);
  return true;
}

void PhysicsWorld2D::FollowParent(Collider2D& collider) {
  const Transform& transform = collider.transform();
  SceneObject* parent = transform.sceneObject().parentObject();
  const int before = collider.m_chain;
  if (before == ParentChains::kNone || m_chains[before].parent.get() != parent) {
    // Acquired before the old one is let go, so that a chain kept is not freed and made again.
    collider.m_chain = parent ? m_chains.Acquire(*parent) : ParentChains::kNone;
    m_chains.Release(before);
  }
  collider.m_changesSeen = transform.changeCount();
  collider.m_ownPose = Affine2D();
  PlanarLink link;
  collider.m_ownPoseKnown = PlanarLink::Of(transform, link);
  if (collider.m_ownPoseKnown) link.Apply(collider.m_ownPose);
}

bool PhysicsWorld2D::OverlapPoint(const Collider2D& collider, Vec2 point) const {
  // A collider whose shapes were all refused has no fixtures and contains no point.
  for (const b2Fixture* fixture : collider.m_fixtures)
    if (fixture->TestPoint(ToB2(point))) return true;
  return false;
}

}  // namespace engine
