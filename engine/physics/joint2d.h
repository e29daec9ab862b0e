#pragma once
// Joint2D: the base of the 2D joints. A joint ties the rigid body on its own object (or, without
// one, the object's place in the world) to `connectedBody`, or to a fixed world point when that
// is empty. The joint is (re)built at the next physics step whenever either body, or the scale of
// either object, changes.

#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/swap_registry.h"
#include "engine/reflect/type_registry.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Joint2D : public Component {
  NIMBORA_COMPONENT(Joint2D)
 public:
  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor{0.0f};                          // on this object, in its local space
  Vec2 connectedAnchor{0.0f};                 // on the connected object in its local space, or a world point
  bool autoConfigureConnectedAnchor = false;  // place connectedAnchor where anchor is at build
  bool enableCollision = false;

  // True while the joint exists in the world (both bodies are there).
  bool isBuilt() const { return m_joint != nullptr; }
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Joint2D>& t);

 protected:
  struct Anchors {
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    Vec2 ownWorld{0.0f};
    Vec2 connectedWorld{0.0f};
    // The joint this one replaces between the same bodies (their scale changed); what it
    // measured at its build is kept.
    const b2Joint* replaced = nullptr;
  };
  // Makes the world joint between connected (body A) and own (body B).
  virtual b2Joint* CreateJoint(b2World& world, const Anchors& anchors) = 0;
  // Gives changed settings to the built joint.
  virtual void ApplySettings() {}
  b2Joint* joint() const { return m_joint; }

 private:
  friend class PhysicsWorld2D;
  b2Joint* m_joint = nullptr;
  b2Body* m_builtOwn = nullptr;
  b2Body* m_builtConnected = nullptr;
  Vec2 m_builtOwnScale{1.0f};  // the objects' lossy scales at build: anchors are scaled with them
  Vec2 m_builtConnectedScale{1.0f};
  b2Body* m_frameBody = nullptr;  // stands for the object when it has no rigid body
  Vec2 m_framePosition{0.0f};
  float m_frameAngle = 0.0f;
  RegistrySlot m_slot;
};

}  // namespace engine
