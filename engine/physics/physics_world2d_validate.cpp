#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world2d_internal.h"
#include "engine/physics/planar_pose.h"

namespace engine {

using namespace world2d;

namespace {

// An empty string means the component is live. Destruction is asked about first, and that message
// does without the component's name.
template <class T>
std::string NotLive(const T& component, const char* what) {
  if (component.IsDestroyed()) return std::string("a destroyed ") + what + " is registered";
  if (!component.isActiveAndEnabled())
    return std::string(what) + " " + component.DisplayName() + " is registered but not live";
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Validation

std::string PhysicsWorld2D::CheckFollowing(const Collider2D& collider) const {
  const Transform& transform = collider.transform();
  const SceneObject* parent = transform.sceneObject().parentObject();
  if (collider.m_chain != ParentChains::kNone && m_chains[collider.m_chain].users <= 0)
    return " follows a chain that is let go";
  // While its change count holds, the collider is placed from what it saw then: that must still
  // be what its object is.
  if (!collider.m_ownPoseKnown || transform.changeCount() != collider.m_changesSeen) return {};
  const SceneObject* followed =
      collider.m_chain == ParentChains::kNone ? nullptr : m_chains[collider.m_chain].parent.get();
  if (followed != parent) return " follows the chain of another parent than its own, with no change counted";
  if (transform.sceneObject().layer() != collider.m_layer) return "'s layer changed with no change counted";
  Affine2D own;
  PlanarLink link;
  if (PlanarLink::Of(transform, link)) link.Apply(own);
  if (!(own.origin == collider.m_ownPose.origin && own.xAxis == collider.m_ownPose.xAxis &&
        own.yAxis == collider.m_ownPose.yAxis))
    return " moved on its parent with no change counted";
  return {};
}

std::string PhysicsWorld2D::Validate() const {
  for (std::string fault : {m_bodies.Check("body"), m_colliders.Check("collider"), m_joints.Check("joint")})
    if (!fault.empty()) return fault;

  int expectedBodies = 1;  // the ground
  for (const Rigidbody2D* rb : m_bodies) {
    if (std::string fault = NotLive(*rb, "body"); !fault.empty()) return fault;
    if (!rb->m_body) return "body " + rb->DisplayName() + " is registered without a Box2D body";
    if (rb->m_body->GetUserData().pointer != reinterpret_cast<uintptr_t>(rb))
      return "body " + rb->DisplayName() + " has a Box2D body that names another owner";
    ++expectedBodies;
  }

  size_t pending = 0;
  int expectedFixtures = 0;
  for (const Collider2D* collider : m_colliders) {
    const std::string name = collider->DisplayName();
    if (std::string fault = NotLive(*collider, "collider"); !fault.empty()) return fault;
    if (collider->m_needsBuild) {
      ++pending;
      if (collider->m_ownBody || collider->m_attached || !collider->m_fixtures.empty())
        return "collider " + name + " waits to be built but still has shapes";
      continue;
    }
    if ((collider->m_ownBody != nullptr) == (collider->m_attached != nullptr))
      return "collider " + name + " must have either its own body or a rigid body";
    const b2Body* body = collider->m_ownBody;
    if (collider->m_attached) {
      if (!m_bodies.Contains(*collider->m_attached))
        return "collider " + name + " is attached to a rigid body that is not registered";
      body = collider->m_attached->m_body;
    } else {
      if (collider->m_ownBody->GetType() != b2_staticBody)
        return "collider " + name + "'s own body is not static";
      ++expectedBodies;
    }
    for (const b2Fixture* fixture : collider->m_fixtures) {
      if (fixture->GetBody() != body) return "collider " + name + " has a shape on another body";
      if (ColliderOf(fixture) != collider)
        return "collider " + name + " has a shape that names another owner";
    }
    expectedFixtures += static_cast<int>(collider->m_fixtures.size());
    if (std::string fault = CheckFollowing(*collider); !fault.empty()) return "collider " + name + fault;
  }
  for (size_t i = 0; i < m_chains.size(); ++i) {
    int users = 0;
    for (const Collider2D* collider : m_colliders)
      if (collider->m_chain == static_cast<int>(i)) ++users;
    if (users != m_chains[static_cast<int>(i)].users)
      return "parent chain " + std::to_string(i) + " counts " +
             std::to_string(m_chains[static_cast<int>(i)].users) + " colliders, but " +
             std::to_string(users) + " follow it";
  }
  if (pending != m_pendingBuilds)
    return std::to_string(pending) + " colliders wait to be built, but the count says " +
           std::to_string(m_pendingBuilds);

  int expectedJoints = 0;
  for (const Joint2D* joint : m_joints) {
    if (std::string fault = NotLive(*joint, "joint"); !fault.empty()) return fault;
    if (joint->m_frameBody) ++expectedBodies;
    if (!joint->m_joint) continue;
    ++expectedJoints;
    if (joint->m_joint->GetUserData().pointer != reinterpret_cast<uintptr_t>(joint))
      return "joint " + joint->DisplayName() + " has a Box2D joint that names another owner";
  }

  // What Box2D holds beyond the registries would be left over by a component that went away.
  int fixtures = 0;
  for (const b2Body* body = m_world.GetBodyList(); body; body = body->GetNext())
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) ++fixtures;
  if (m_world.GetBodyCount() != expectedBodies)
    return "the Box2D world has " + std::to_string(m_world.GetBodyCount()) +
           " bodies, the registries account for " + std::to_string(expectedBodies);
  if (fixtures != expectedFixtures)
    return "the Box2D world has " + std::to_string(fixtures) + " shapes, the colliders account for " +
           std::to_string(expectedFixtures);
  if (m_world.GetJointCount() != expectedJoints)
    return "the Box2D world has " + std::to_string(m_world.GetJointCount()) +
           " joints, the registries account for " + std::to_string(expectedJoints);
  for (const PairCount& pair : m_pairs)
    if (pair.count <= 0) return "a pair of colliders is kept with no contact between them";

  // The other way round: every live component of the open scenes is registered.
  if (Engine* engine = Engine::TryGet()) {
    std::vector<Scene*> scenes = engine->OpenScenes();
    scenes.push_back(&engine->persistentScene());
    for (const Scene* scene : scenes) {
      for (const SceneObject* root : scene->GetRootObjects()) {
        for (const Rigidbody2D* rb : root->GetComponentsInChildren<Rigidbody2D>())
          if (rb->isActiveAndEnabled() && !m_bodies.Contains(*rb))
            return "live body " + rb->DisplayName() + " is not registered";
        for (const Collider2D* collider : root->GetComponentsInChildren<Collider2D>())
          if (collider->isActiveAndEnabled() && !m_colliders.Contains(*collider))
            return "live collider " + collider->DisplayName() + " is not registered";
        for (const Joint2D* joint : root->GetComponentsInChildren<Joint2D>())
          if (joint->isActiveAndEnabled() && !m_joints.Contains(*joint))
            return "live joint " + joint->DisplayName() + " is not registered";
      }
    }
  }
  return {};
}

}  // namespace engine
