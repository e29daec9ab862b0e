#include "engine/physics/physics_world2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/contact_delivery.h"

namespace engine {
namespace {

constexpr float kPoseTolerance = 1e-4f;
constexpr float kFrameTolerance = 1e-3f;
constexpr float kScaleTolerance = 1e-4f;  // relative
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 ToVec(const b2Vec2& v) {
  return {v.x, v.y};
}

float WrapPi(float angle) {
  return std::remainder(angle, 2.0f * b2_pi);
}

// The turn about z of a rotation: the angle of its rotated x axis.
float AngleOf(const Quat& rotation) {
  const Vec3 x = rotation * Vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

void ObjectPose(const Transform& transform, Vec2& position, float& angle) {
  const Vec3 p = transform.position();
  position = Vec2(p.x, p.y);
  angle = AngleOf(transform.rotation());
}

bool Moved(Vec2 a, Vec2 b, float angleA, float angleB) {
  return std::abs(a.x - b.x) > kPoseTolerance || std::abs(a.y - b.y) > kPoseTolerance ||
         std::abs(WrapPi(angleA - angleB)) > kPoseTolerance;
}

bool ScaleChanged(Vec2 now, Vec2 built) {
  return std::abs(now.x - built.x) > kScaleTolerance * std::abs(built.x) ||
         std::abs(now.y - built.y) > kScaleTolerance * std::abs(built.y);
}

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer < PhysicsWorld2D::kLayerCount;
}

int Depth(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* p = object.parentObject(); p; p = p->parentObject()) ++depth;
  return depth;
}

// A key of the object's chain of parents, which changes when the object or one of its ancestors
// is re-parented. Walking the chain costs what its world matrix costs.
uint64_t ParentChainKey(const SceneObject& object) {
  uint64_t key = 1469598103934665603ull;
  for (const SceneObject* p = object.parentObject(); p; p = p->parentObject()) {
    key = (key ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
    key ^= key >> 29;
  }
  return key;
}

// Creates the fixtures of one collider on a body, refusing shapes the engine cannot handle.
class FixtureSink final : public ShapeSink {
 public:
  FixtureSink(b2Body& body, Collider2D& collider, std::vector<b2Fixture*>& out) : m_body(body), m_out(out) {
    m_def.isSensor = collider.isTrigger;
    m_def.friction = std::max(0.0f, collider.friction);
    m_def.restitution = std::max(0.0f, collider.bounciness);
    m_def.density = collider.isTrigger ? 0.0f : 1.0f;
    m_def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  }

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
      if (b2DistanceSquared(a, b) < 4.0f * b2_linearSlop * b2_linearSlop) return;
      area += b2Cross(a, b);
    }
    if (std::abs(area) < 1e-5f) return;
    b2PolygonShape shape;
    shape.Set(v, count);
    m_def.shape = &shape;
    m_out.push_back(m_body.CreateFixture(&m_def));
  }

  void AddCircle(Vec2 centre, float radius) override {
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

// Wakes the sleeping dynamic bodies whose shapes lie near a box.
class WakeQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
    return true;
  }
};

// Collects the colliders whose shapes truly overlap a query shape.
class OverlapQuery final : public b2QueryCallback {
 public:
  OverlapQuery(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results, uint32_t mask)
      : m_shape(shape), m_xf(xf), m_results(results), m_mask(mask) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider) return true;
    const int layer = collider->sceneObject().layer();
    if (((m_mask >> layer) & 1u) == 0) return true;
    for (int i = 0; i < m_count; ++i)
      if (m_results[static_cast<size_t>(i)] == collider) return true;
    if (!Overlaps(*fixture)) return true;
    m_results[static_cast<size_t>(m_count++)] = collider;
    return static_cast<size_t>(m_count) < m_results.size();
  }

  int count() const { return m_count; }

 private:
  static float CoreRadius(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
  }

  // Distance between the shapes without the polygon skin that the engine keeps around them.
  bool Overlaps(const b2Fixture& fixture) const {
    const b2Shape& other = *fixture.GetShape();
    b2DistanceInput input;
    input.proxyA.Set(&m_shape, 0);
    input.proxyB.Set(&other, 0);
    input.transformA = m_xf;
    input.transformB = fixture.GetBody()->GetTransform();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < CoreRadius(m_shape) + CoreRadius(other) + 1e-5f;
  }

  const b2Shape& m_shape;
  b2Transform m_xf;
  std::span<Collider2D*> m_results;
  uint32_t m_mask;
  int m_count = 0;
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
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The world frees every body with it; components still registered forget theirs.
  for (Rigidbody2D* body : m_bodies) body->m_body = nullptr;
  for (Collider2D* collider : m_colliders) {
    collider->m_ownBody = nullptr;
    collider->m_fixtures.clear();
    collider->m_attached = nullptr;
    collider->m_registered = false;
  }
  for (Joint2D* joint : m_joints) {
    joint->m_joint = nullptr;
    joint->m_frameBody = nullptr;
    joint->m_registered = false;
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
  WakeQuery query;
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
      m_world.QueryAABB(&query, fixture->GetAABB(child));
}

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
  rb.m_body = m_world.CreateBody(&def);
  rb.m_appliedType = rb.bodyType;
  rb.m_appliedSimulated = rb.simulated;
  rb.m_appliedGravityScale = rb.gravityScale;
  rb.m_appliedDrag = rb.drag;
  rb.m_appliedAngularDrag = rb.angularDrag;
  rb.m_appliedFreezeRotation = rb.freezeRotation;
  rb.m_syncedPosition = position;
  rb.m_syncedAngle = angle;
  rb.m_index = m_bodies.size();
  m_bodies.push_back(&rb);
  // Colliders below that now have this as their nearest body move onto it.
  for (Collider2D* collider : rb.sceneObject().GetComponentsInChildren<Collider2D>())
    if (collider->m_registered && NearestBody(*collider) == &rb) BuildCollider(*collider);
  ApplyMass(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  if (!rb.m_body) return;
  rb.m_velocity = ToVec(rb.m_body->GetLinearVelocity());
  rb.m_angularVelocity = rb.m_body->GetAngularVelocity();
  for (Collider2D* collider : m_colliders) {
    if (collider->m_attached != &rb) continue;
    DestroyShapes(*collider);
    if (!collider->m_needsBuild) {
      collider->m_needsBuild = true;
      ++m_pendingBuilds;
    }
  }
  m_world.DestroyBody(rb.m_body);  // its joints say goodbye
  rb.m_body = nullptr;
  Rigidbody2D* last = m_bodies.back();
  m_bodies[rb.m_index] = last;
  last->m_index = rb.m_index;
  m_bodies.pop_back();
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
  rb.m_appliedMass = rb.mass;
  b2Body* body = rb.m_body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // The colliders give the distribution (density 1); the field gives the total.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  const float target = std::max(rb.mass, 1e-4f);
  const float centre2 = b2Dot(data.center, data.center);
  const float aroundCentre = data.I - data.mass * centre2;
  data.I = data.mass > 0.0f ? aroundCentre * (target / data.mass) + target * centre2 : 0.0f;
  data.mass = target;
  body->SetMassData(&data);
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* body = rb.m_body;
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
  Vec2 position;
  float angle = 0.0f;
  ObjectPose(rb.transform(), position, angle);
  if (Moved(position, rb.m_syncedPosition, angle, rb.m_syncedAngle)) {
    // Moved by other code (or by a parent): teleport, keeping the body's unwrapped angle.
    const float current = body->GetAngle();
    body->SetTransform(ToB2(position), current + WrapPi(angle - current));
    if (body->GetType() == b2_staticBody) {
      WakeBodiesTouching(*body);
    } else {
      body->SetAwake(true);
    }
    rb.m_syncedPosition = position;
    rb.m_syncedAngle = angle;
  }
  if (!rb.m_hasMovePosition && !rb.m_hasMoveRotation) return;
  const b2Vec2 target = rb.m_hasMovePosition ? ToB2(rb.m_movePosition) : body->GetPosition();
  const float targetAngle = rb.m_hasMoveRotation ? rb.m_moveAngle : body->GetAngle();
  rb.m_hasMovePosition = rb.m_hasMoveRotation = false;
  // The world caps a body's travel per step; farther moves jump.
  const bool tooFar = (target - body->GetPosition()).Length() > 0.9f * b2_maxTranslation;
  if (body->GetType() == b2_staticBody || !body->IsEnabled() || tooFar) {
    body->SetTransform(target, targetAngle);
    WakeBodiesTouching(*body);
    return;
  }
  rb.m_velocityBeforeMove = ToVec(body->GetLinearVelocity());
  rb.m_angularBeforeMove = body->GetAngularVelocity();
  body->SetLinearVelocity((1.0f / m_stepSeconds) * (target - body->GetPosition()));
  body->SetAngularVelocity(WrapPi(targetAngle - body->GetAngle()) / m_stepSeconds);
  body->SetAwake(true);
  rb.m_moving = true;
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
    const float turn = WrapPi(body->GetAngle() - AngleOf(rotation));
    const Vec3 position = t.position();
    const b2Vec2 p = body->GetPosition();
    t.SetPositionAndRotation(Vec3(p.x, p.y, position.z), glm::angleAxis(turn, Vec3(0, 0, 1)) * rotation);
    ObjectPose(t, rb->m_syncedPosition, rb->m_syncedAngle);
  }
}

Rigidbody2D* PhysicsWorld2D::NearestBody(const Collider2D& collider) const {
  for (const SceneObject* o = &collider.sceneObject(); o; o = o->parentObject()) {
    Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
    if (rb && rb->isActiveAndEnabled() && rb->m_body) return rb;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  if (collider.m_registered) return;
  collider.m_registered = true;
  collider.m_index = m_colliders.size();
  m_colliders.push_back(&collider);
  BuildCollider(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  if (!collider.m_registered) return;
  Rigidbody2D* attached = collider.m_attached;
  DestroyShapes(collider);
  if (attached) ApplyMass(*attached);
  if (collider.m_needsBuild) {
    collider.m_needsBuild = false;
    --m_pendingBuilds;
  }
  collider.m_registered = false;
  Collider2D* last = m_colliders.back();
  m_colliders[collider.m_index] = last;
  last->m_index = collider.m_index;
  m_colliders.pop_back();
}

uint64_t PhysicsWorld2D::ShapeHash(const Collider2D& collider) const {
  ShapeHasher hasher;
  hasher.Add(collider.isTrigger);
  hasher.Add(collider.offset);
  hasher.Add(collider.friction);
  hasher.Add(collider.bounciness);
  collider.HashShape(hasher);
  return hasher.value();
}

Affine2D PhysicsWorld2D::FrameInBody(const Collider2D& collider, const b2Body* body) const {
  const Mat4 m = collider.transform().LocalToWorldMatrix();
  const b2Transform& xf = body->GetTransform();
  Affine2D frame;
  frame.origin = ToVec(b2MulT(xf.q, b2Vec2(m[3].x, m[3].y) - xf.p));
  frame.xAxis = ToVec(b2MulT(xf.q, b2Vec2(m[0].x, m[0].y)));
  frame.yAxis = ToVec(b2MulT(xf.q, b2Vec2(m[1].x, m[1].y)));
  return frame;
}

void PhysicsWorld2D::DestroyShapes(Collider2D& collider) {
  if (collider.m_ownBody) {
    m_world.DestroyBody(collider.m_ownBody);
    collider.m_ownBody = nullptr;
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
  b2Body* body = nullptr;
  if (rb) {
    body = rb->m_body;
    collider.m_attached = rb;
  } else {
    const Mat4 m = collider.transform().LocalToWorldMatrix();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(m[3].x, m[3].y);
    def.angle = std::atan2(m[0].y, m[0].x);
    body = m_world.CreateBody(&def);
    collider.m_ownBody = body;
  }
  collider.m_layer = collider.sceneObject().layer();
  collider.m_builtFrame = FrameInBody(collider, body);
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
  // Re-parented (itself or an ancestor): the nearest body may be another one now.
  const uint64_t parents = ParentChainKey(collider.sceneObject());
  if (parents != collider.m_builtParents) {
    collider.m_builtParents = parents;
    if (NearestBody(collider) != collider.m_attached) {
      BuildCollider(collider);
      return;
    }
  }
  b2Body* body = collider.m_ownBody ? collider.m_ownBody : collider.m_attached->m_body;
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
  bool moved = false;
  if (collider.m_ownBody) {
    const Mat4 m = collider.transform().LocalToWorldMatrix();
    const Vec2 position(m[3].x, m[3].y);
    const float angle = std::atan2(m[0].y, m[0].x);
    if (Moved(position, ToVec(body->GetPosition()), angle, body->GetAngle())) {
      body->SetTransform(ToB2(position), angle);
      moved = true;
    }
  }
  if (ShapeHash(collider) != collider.m_builtHash ||
      !FrameInBody(collider, body).NearlyEquals(collider.m_builtFrame, kFrameTolerance)) {
    BuildCollider(collider);
    return;
  }
  if (moved) WakeBodiesTouching(*body);
}

bool PhysicsWorld2D::OverlapPoint(const Collider2D& collider, Vec2 point) const {
  for (const b2Fixture* fixture : collider.m_fixtures)
    if (fixture->TestPoint(ToB2(point))) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld2D::AddJoint(Joint2D& joint) {
  if (joint.m_registered) return;
  joint.m_registered = true;
  joint.m_index = m_joints.size();
  m_joints.push_back(&joint);
}

void PhysicsWorld2D::RemoveJoint(Joint2D& joint) {
  if (!joint.m_registered) return;
  if (joint.m_joint) m_world.DestroyJoint(joint.m_joint);
  joint.m_joint = nullptr;
  if (joint.m_frameBody) m_world.DestroyBody(joint.m_frameBody);
  joint.m_frameBody = nullptr;
  joint.m_registered = false;
  Joint2D* last = m_joints.back();
  m_joints[joint.m_index] = last;
  last->m_index = joint.m_index;
  m_joints.pop_back();
}

void PhysicsWorld2D::SayGoodbye(b2Joint* joint) {
  if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) owner->m_joint = nullptr;
}

void PhysicsWorld2D::SyncJoint(Joint2D& joint) {
  Rigidbody2D* ownRb = joint.attachedRigidbody();
  b2Body* own = nullptr;
  if (ownRb && ownRb->m_body) {
    own = ownRb->m_body;
    if (joint.m_frameBody) {
      m_world.DestroyBody(joint.m_frameBody);
      joint.m_frameBody = nullptr;
    }
  } else {
    // No body of its own: a static stand-in follows the object.
    Vec2 position;
    float angle = 0.0f;
    ObjectPose(joint.transform(), position, angle);
    if (!joint.m_frameBody) {
      b2BodyDef def;
      def.position = ToB2(position);
      def.angle = angle;
      joint.m_frameBody = m_world.CreateBody(&def);
    } else if (Moved(position, joint.m_framePosition, angle, joint.m_frameAngle)) {
      joint.m_frameBody->SetTransform(ToB2(position), angle);
      WakeBodiesTouching(*joint.m_frameBody);
      if (joint.m_joint) joint.m_joint->GetBodyA()->SetAwake(true);
    }
    joint.m_framePosition = position;
    joint.m_frameAngle = angle;
    own = joint.m_frameBody;
  }
  Rigidbody2D* connectedRb = joint.connectedBody.get();
  b2Body* connected = connectedRb ? connectedRb->m_body : m_ground;
  const bool ready = connected != nullptr && connected != own &&
                     (connected->GetType() == b2_dynamicBody || own->GetType() == b2_dynamicBody);
  // Anchors are local to the objects: a change of scale moves them in the world.
  const Vec2 ownScale(joint.transform().lossyScale());
  const Vec2 connectedScale = connectedRb ? Vec2(connectedRb->transform().lossyScale()) : Vec2(1.0f);
  b2Joint* replaced = nullptr;
  if (joint.m_joint) {
    if (!ready || joint.m_builtOwn != own || joint.m_builtConnected != connected) {
      m_world.DestroyJoint(joint.m_joint);
      joint.m_joint = nullptr;
    } else if (ScaleChanged(ownScale, joint.m_builtOwnScale) ||
               ScaleChanged(connectedScale, joint.m_builtConnectedScale)) {
      replaced = joint.m_joint;
    }
  }
  if ((!joint.m_joint || replaced) && ready) {
    Joint2D::Anchors anchors;
    anchors.own = own;
    anchors.connected = connected;
    anchors.replaced = replaced;
    const Vec3 ownWorld = joint.transform().TransformPoint(Vec3(joint.anchor, 0.0f));
    anchors.ownWorld = Vec2(ownWorld);
    // A rebuild for scale keeps the connected anchor configured at the first build.
    if (joint.autoConfigureConnectedAnchor && !replaced) {
      anchors.connectedWorld = anchors.ownWorld;
      joint.connectedAnchor =
          connectedRb ? Vec2(connectedRb->transform().InverseTransformPoint(ownWorld)) : anchors.ownWorld;
    } else {
      anchors.connectedWorld =
          connectedRb ? Vec2(connectedRb->transform().TransformPoint(Vec3(joint.connectedAnchor, 0.0f)))
                      : joint.connectedAnchor;
    }
    joint.m_joint = joint.CreateJoint(m_world, anchors);
    joint.m_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&joint);
    if (replaced) m_world.DestroyJoint(replaced);
    joint.m_builtOwn = own;
    joint.m_builtConnected = connected;
    joint.m_builtOwnScale = ownScale;
    joint.m_builtConnectedScale = connectedScale;
  }
  if (joint.m_joint) joint.ApplySettings();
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
  for (size_t i = 0; i < m_colliders.size(); ++i) SyncCollider(*m_colliders[i]);
  for (size_t i = 0; i < m_joints.size(); ++i) SyncJoint(*m_joints[i]);
  m_stepping = true;
  m_world.Step(dt, kVelocityIterations, kPositionIterations);
  m_stepping = false;
  WriteBack();
  updateAsleep();
  Deliver();
}

// ---------------------------------------------------------------------------------------------
// Contacts

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
  Record(contact, true);
}
void PhysicsWorld2D::EndContact(b2Contact* contact) {
  Record(contact, false);
}

bool PhysicsWorld2D::CountPair(const Collider2D* a, const Collider2D* b, int delta) {
  if (b < a) std::swap(a, b);
  for (size_t i = 0; i < m_pairs.size(); ++i) {
    PairCount& pair = m_pairs[i];
    if (pair.a != a || pair.b != b) continue;
    pair.count += delta;
    if (pair.count > 0) return false;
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
  if (begin && !trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.normal = ToVec(manifold.normal);
    event.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    const b2Body* bodyA = fixtureA->GetBody();
    const b2Body* bodyB = fixtureB->GetBody();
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
  collision.normal = selfIsA ? -event.normal : event.normal;
  collision.relativeVelocity = selfIsA ? event.relativeVelocity : -event.relativeVelocity;
  collision.contactCount = event.pointCount;
  collision.points[0] = event.points[0];
  collision.points[1] = event.points[1];
  auto hook = [&](Component& component) {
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
  if (!selfRef || !self.m_attached) return;
  SceneObject& bodyObject = self.m_attached->sceneObject();
  if (&bodyObject != &own) SendToObject(bodyObject, hook);
}

// ---------------------------------------------------------------------------------------------
// Queries

int PhysicsWorld2D::Overlap(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results,
                            uint32_t layerMask) {
  BuildPendingColliders();
  if (results.empty()) return 0;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  OverlapQuery query(shape, xf, results, layerMask);
  m_world.QueryAABB(&query, box);
  return query.count();
}

int PhysicsWorld2D::OverlapBox(Vec2 centre, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                               uint32_t layerMask) {
  b2PolygonShape box;
  box.SetAsBox(std::max(std::abs(size.x) * 0.5f, 1e-4f), std::max(std::abs(size.y) * 0.5f, 1e-4f));
  b2Transform xf(ToB2(centre), b2Rot(angleDegrees * kDeg2Rad));
  return Overlap(box, xf, results, layerMask);
}

int PhysicsWorld2D::OverlapCircle(Vec2 centre, float radius, std::span<Collider2D*> results,
                                  uint32_t layerMask) {
  b2CircleShape circle;
  circle.m_radius = std::abs(radius);
  b2Transform xf(ToB2(centre), b2Rot(0.0f));
  return Overlap(circle, xf, results, layerMask);
}

int PhysicsWorld2D::OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask) {
  return OverlapCircle(point, 0.0f, results, layerMask);
}

}  // namespace engine
