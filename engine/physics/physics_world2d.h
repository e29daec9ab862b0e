#pragma once
// PhysicsWorld2D: the engine system that owns the 2D world. Before each physics step it brings
// bodies, colliders and joints up to date with their components and transforms; it steps the
// world, writes the moved bodies back to their objects and then delivers the contacts that began
// and ended, to the live components on each collider's object and on its body's object.
// When most static colliders moved by one translation (a level that rises past the player), the
// world's origin moves with them instead, and only what did not share that move is put back.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/parent_chains.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/swap_registry.h"

namespace engine {

class PhysicsWorld2D final : public EngineSystem,
                             private b2ContactListener,
                             private b2ContactFilter,
                             private b2DestructionListener {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  void PhysicsStep(float dt) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // Contacts between the two layers; a change takes effect at the next physics step.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  uint32_t LayerCollisionMask(int layer) const;

  // Colliders that truly overlap the shape, on the layers of the mask, each at most once, at
  // most results.size() of them. Returns how many were written.
  int OverlapBox(Vec2 centre, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                 uint32_t layerMask);
  int OverlapCircle(Vec2 centre, float radius, std::span<Collider2D*> results, uint32_t layerMask);
  // Colliders whose bounds in the broad phase meet the axis-aligned box (see Physics2D).
  int OverlapBoxBounds(Vec2 centre, Vec2 size, std::span<Collider2D*> results, uint32_t layerMask);
  int OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask);

  // Room for this many bodies and colliders registered at once, so that enabling them later
  // grows no list.
  void Reserve(size_t bodies, size_t colliders);

  // Called by the components.
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddJoint(Joint2D& joint);
  void RemoveJoint(Joint2D& joint);
  bool OverlapPoint(const Collider2D& collider, Vec2 point) const;
  bool OverlapBox(const Collider2D& collider, Vec2 centre, Vec2 size) const;
  bool Bounds(const Collider2D& collider, Vec2& min, Vec2& max) const;
  b2World& world() { return m_world; }

  // Moving the origin with the level is on by default; off, every static collider that moved is
  // placed one by one. Either way game code sees the same world.
  void SetOriginShiftEnabled(bool enabled) { m_shiftEnabled = enabled; }
  bool originShiftEnabled() const { return m_shiftEnabled; }

  // Counts for tests and benchmarks.
  size_t bodyCount() const { return m_bodies.size(); }
  size_t colliderCount() const { return m_colliders.size(); }
  uint64_t originShiftCount() const { return m_shiftCount; }

  // Empty when the registries, the engine's live components and the Box2D world agree with one
  // another; otherwise the first disagreement found.
  std::string Validate() const;

 private:
  enum class ContactKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct ContactEvent {
    ContactKind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Vec2 normal{0.0f};            // from a towards b
    Vec2 relativeVelocity{0.0f};  // b's velocity minus a's
    Vec2 points[2]{};
    int pointCount = 0;
  };
  struct PairCount {
    const Collider2D* a;
    const Collider2D* b;
    int count;
  };

  // b2ContactListener, b2ContactFilter, b2DestructionListener.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  // Moving the origin with the level.
  void SyncColliders();
  Vec2 PredictedShift();
  // Lists the static colliders to place once the step knows the shift; true when one shares it.
  bool Classify(Collider2D& collider, Vec2 shift, bool shifting);
  size_t Classify(Vec2 shift, bool shifting);
  bool WorthShifting(Vec2 shift, size_t sharing, size_t statics) const;
  static bool CarriedBy(const Rigidbody2D& body, b2Vec2 shift);
  void ShiftOrigin(Vec2 shift);
  void PlaceStatics();
  void WakeIfNearLevel(b2Body& body);
  static bool MovedWithLevel(const b2Fixture* fixture);

  // Keeping the world in step with the components.
  void SyncBody(Rigidbody2D& body);
  void DeferPlacement(Rigidbody2D& body, b2Vec2 position, float angle, bool wakesTouching);
  void PlaceBody(Rigidbody2D& body, bool carriedByShift);
  void PlaceBodies();
  // Where a body stands for this step: its waiting teleport if it has one.
  static b2Transform PlacementOf(const b2Body& body);
  static float PlacementAngle(const Rigidbody2D& body);
  void SyncCollider(Collider2D& collider);
  // Its object's world pose from its parent's chain, when its own placement did not change since
  // it was placed the long way; false when it must be placed the long way.
  bool PlaceFromParent(Collider2D& collider);
  void FollowParent(Collider2D& collider);
  std::string CheckFollowing(const Collider2D& collider) const;
  void SyncJoint(Joint2D& joint);
  void ApplyBodySettings(Rigidbody2D& body);
  void ApplyMass(Rigidbody2D& body);
  void BuildCollider(Collider2D& collider);
  void DestroyShapes(Collider2D& collider);
  void BuildPendingColliders();
  void RefilterLayers(uint32_t layers);
  void WakeBodiesTouching(b2Body& body);
  void RequestNewContacts();
  void WriteBack();
  void Deliver();
  void DeliverTo(Collider2D& self, Collider2D& other, const ContactEvent& event, bool selfIsA);
  Rigidbody2D* NearestBody(const Collider2D& collider) const;
  uint64_t ShapeHash(const Collider2D& collider) const;
  bool CountPair(const Collider2D* a, const Collider2D* b, int delta);
  void Record(b2Contact* contact, bool begin);
  int Overlap(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results,
              uint32_t layerMask);

  b2World m_world;
  b2Body* m_ground = nullptr;
  std::array<uint32_t, kLayerCount> m_matrix;
  uint32_t m_pendingRefilter = 0;
  SwapRegistry<Rigidbody2D, &Rigidbody2D::m_slot> m_bodies;
  SwapRegistry<Collider2D, &Collider2D::m_slot> m_colliders;
  SwapRegistry<Joint2D, &Joint2D::m_slot> m_joints;
  ParentChains m_chains;
  std::vector<Rigidbody2D*> m_writeOrder;
  std::vector<Collider2D*> m_toPlace;  // static colliders whose bodies go where their objects are
  Collider2D* m_leader = nullptr;      // one that moved with the level at the last shift
  std::vector<ContactEvent> m_events;
  std::vector<ContactEvent> m_delivering;
  std::vector<PairCount> m_pairs;
  size_t m_pendingBuilds = 0;
  bool m_anyAsleep = false;
  bool m_stepping = false;
  float m_stepSeconds = 0.02f;
  bool m_shiftEnabled = true;
  b2Vec2 m_stepShift{0.0f, 0.0f};  // how far the origin moved with the level this step
  uint64_t m_shiftCount = 0;
};

}  // namespace engine
