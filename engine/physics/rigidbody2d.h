#pragma once
// Rigidbody2D: a body simulated by the 2D world. Dynamic bodies move under forces and write
// their pose to their object after each physics step; kinematic and static bodies follow their
// object. Field changes (type, simulated, mass, ...) take effect at the next physics step; a
// transform moved by other code teleports the body there at the next step.

#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/physics/swap_registry.h"
#include "engine/reflect/type_registry.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<RigidbodyType2D, std::string_view> kNames[] = {
      {RigidbodyType2D::Dynamic, "Dynamic"},
      {RigidbodyType2D::Kinematic, "Kinematic"},
      {RigidbodyType2D::Static, "Static"}};
};

class Rigidbody2D : public Component {
  NIMBORA_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;
  float mass = 1.0f;  // the whole body, whatever the size of its colliders
  float gravityScale = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;   // the body's position in the world (its object's until it has a body)
  float rotation() const;  // degrees

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to the position (rotation) during the next physics step, sweeping through
  // what lies between rather than teleporting.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Rigidbody2D>& t);

 private:
  friend class PhysicsWorld2D;
  b2Body* m_body = nullptr;
  // The settings last given to the body.
  RigidbodyType2D m_appliedType = RigidbodyType2D::Dynamic;
  bool m_appliedSimulated = true;
  float m_appliedMass = 1.0f;
  float m_appliedGravityScale = 1.0f;
  float m_appliedDrag = 0.0f;
  float m_appliedAngularDrag = 0.05f;
  bool m_appliedFreezeRotation = false;
  // The pose of the object as last synchronised with the body.
  Vec2 m_syncedPosition{0.0f};
  float m_syncedAngle = 0.0f;
  Vec2 m_velocity{0.0f};  // kept while there is no body
  float m_angularVelocity = 0.0f;
  bool m_hasMovePosition = false;
  Vec2 m_movePosition{0.0f};
  bool m_hasMoveRotation = false;
  float m_moveAngle = 0.0f;
  Vec2 m_velocityBeforeMove{0.0f};
  float m_angularBeforeMove = 0.0f;
  bool m_moving = false;
  // Where the body stood before the world's origin moved with the level this step.
  Vec2 m_restorePosition{0.0f};
  float m_restoreAngle = 0.0f;
  // A teleport waiting for the step to know whether the origin moves: a body carried by the
  // level is then moved by the shift itself and not placed twice.
  bool m_placePending = false;
  bool m_placeWakesTouching = false;
  bool m_carried = false;  // by this step's shift
  Vec2 m_placePosition{0.0f};
  float m_placeAngle = 0.0f;
  int m_depth = 0;
  RegistrySlot m_slot;
};

}  // namespace engine
