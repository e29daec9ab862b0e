#pragma once
// Collision2D: what a collision callback learns about a contact between two solid colliders,
// seen from the receiving side: "collider" is the other one, "otherCollider" the receiver's own.

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

class Collision2D {
 public:
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiving side's collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
  Rigidbody2D* otherRigidbody = nullptr;
  Vec2 normal{0.0f};            // from the other collider towards the receiving one
  Vec2 relativeVelocity{0.0f};  // the other side's velocity minus the receiver's, at contact begin
  Vec2 points[2]{};             // world contact points (begin only)
  int contactCount = 0;

  SceneObject& sceneObject() const;
};

}  // namespace engine
