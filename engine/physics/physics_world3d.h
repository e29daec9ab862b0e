#pragma once
// PhysicsWorld3D: the engine system of the small 3D subset. Each physics step it moves the 3D
// rigid bodies, finds which pairs of box colliders overlap and delivers trigger enters and exits
// to the live components on each collider's object and on its body's object.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/swap_registry.h"

namespace engine {

class PhysicsWorld3D final : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsWorld3D();

  void PhysicsStep(float dt) override;

  Vec3 gravity() const { return m_gravity; }
  void SetGravity(const Vec3& gravity) { m_gravity = gravity; }
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  int OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& orientation,
                 std::span<Collider*> results, uint32_t layerMask) const;

  // Room for this many bodies and colliders registered at once.
  void Reserve(size_t bodies, size_t colliders);

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);

 private:
  struct Pair {
    uint64_t idA;
    uint64_t idB;
    Ref<Collider> a;
    Ref<Collider> b;
    bool operator<(const Pair& other) const { return idA != other.idA ? idA < other.idA : idB < other.idB; }
    bool SameAs(const Pair& other) const { return idA == other.idA && idB == other.idB; }
  };

  void Integrate(Rigidbody& body, float dt);
  void FindPairs();
  void Deliver(const Pair& pair, bool enter);

  Vec3 m_gravity{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, kLayerCount> m_matrix;
  SwapRegistry<Rigidbody, &Rigidbody::m_slot> m_bodies;
  SwapRegistry<Collider, &Collider::m_slot> m_colliders;
  std::vector<OrientedBox> m_boxes;
  std::vector<uint8_t> m_hasBody;
  std::vector<Pair> m_pairs;
  std::vector<Pair> m_nextPairs;
};

}  // namespace engine
