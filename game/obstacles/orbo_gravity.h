#pragma once
// A body steered sideways by the device's tilt that, once it touches a wall, stops steering and
// is pushed back towards the middle of the shaft by its rigid body.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"

class Orbo_Gravity : public engine::Component {
  NIMBORA_COMPONENT(Orbo_Gravity)
 public:
  static constexpr std::string_view kBodyName = "body";
  static constexpr float kWallPush = 100.0f;

  float sensSpeed = 50.0f;  // world units a second at a tilt of 1 g
  float wallCollisionRadius = 1.0f;
  int whatIsWall = 0;  // layer mask of the walls
  bool wallCollision = false;
  engine::Ref<engine::SceneObject> body;  // the child named "body", found at start
  float gravityScale = 0.0f;              // authored with the scene; unused by the motion
  std::vector<engine::Ref<engine::Rigidbody2D>> rigidbodyGravityScale;  // likewise

  // Throws a ContentError naming the object and the field when the body cannot be found.
  void Validate() const;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<Orbo_Gravity>& t);
};
