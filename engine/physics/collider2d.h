#pragma once
// Collider2D: the base of the 2D shapes. A collider joins the nearest live rigid body on its
// object or above it; without one it is static and follows its object's transform. Moving it to
// another place in the hierarchy moves it to the body now nearest at the next physics step. Its
// object's layer decides what it touches (see Physics2D::IgnoreLayerCollision).

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/swap_registry.h"
#include "engine/reflect/type_registry.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
  NIMBORA_COMPONENT(Collider2D)
 public:
  bool isTrigger = false;
  Vec2 offset{0.0f};
  float friction = 0.4f;
  float bounciness = 0.0f;

  // The rigid body that carries this collider; null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return m_attached; }
  // True when the world point lies inside the collider.
  bool OverlapPoint(Vec2 point) const;
  // True when the collider's shapes meet the axis-aligned box (size is the full size).
  bool OverlapBox(Vec2 centre, Vec2 size) const;
  // The axis-aligned box around the collider's shapes where they stand now; false (and nothing
  // written) for a collider without shapes.
  bool Bounds(Vec2& min, Vec2& max) const;

  // Room for the shapes the collider builds, so that building them the first time (a pooled
  // object enabled in the middle of a run) allocates nothing. See collider2d_reserve.cpp.
  void ReserveShapes();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Collider2D>& t);

 protected:
  // Emits the shapes of this collider, its local points mapped through `toBody`.
  virtual void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const = 0;
  // Adds every field that shapes this collider (the base fields are added by the world).
  virtual void HashShape(ShapeHasher& hasher) const = 0;

 private:
  friend class PhysicsWorld2D;
  Rigidbody2D* m_attached = nullptr;
  b2Body* m_ownBody = nullptr;  // the static body of a collider without rigid body
  std::vector<b2Fixture*> m_fixtures;
  Affine2D m_builtFrame;
  uint64_t m_builtHash = 0;
  uint64_t m_builtParents = 0;  // the key of its object's chain of parents when last placed
  // Measured by the step: its object's placement in the plane and, with a body of its own, how
  // far the object moved from that body and whether it turned from it.
  Affine2D m_worldPose;
  Vec2 m_levelDelta{0.0f};
  bool m_turned = false;
  // The world axes its own body was last checked against; while they hold, so does its frame.
  Vec2 m_placedXAxis{0.0f};
  Vec2 m_placedYAxis{0.0f};
  // How its object was placed the long way last: the chain of its parent (see ParentChains),
  // the object's change count then, and its own link applied alone. While the count holds, the
  // chain places it again.
  int m_chain = -1;
  uint32_t m_changesSeen = 0;
  bool m_ownPoseKnown = false;
  Affine2D m_ownPose;
  int m_layer = 0;
  bool m_needsBuild = false;
  bool m_sharedShift = false;  // moved with the level this step: the origin shift placed it
  bool m_rebuilt = false;      // built during this step's pass over the colliders
  RegistrySlot m_slot;
};

}  // namespace engine
