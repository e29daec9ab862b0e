/*
 * Steers an object sideways by the device's tilt until its body touches a wall, then pushes the
 * body back instead. Start finds the body, FixedUpdate records in wallCollision whether a wall
 * lies within reach, and Update picks steering or pushing by that flag.
 */
#include "game/obstacles/orbo_gravity.h"

#include <glm/geometric.hpp>

#include "engine/app/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "game/obstacles/obstacle_content.h"

void Orbo_Gravity::Start() {
  // Steering is by tilt alone: no touch would keep the screen awake.
  engine::Application::SetSleepTimeout(-1);
  // Validate throws when the child is missing, so the lookup below can be dereferenced unchecked.
  Validate();
  body = &transform().Find(kBodyName)->sceneObject();
}

void Orbo_Gravity::Validate() const {
  if (!transform().Find(kBodyName)) ThrowContentFault(*this, "body", "needs a child named \"body\"");
}

void Orbo_Gravity::FixedUpdate() {
  if (!body) return;
  const engine::Vec3 at = body->transform().position();
  wallCollision = engine::Physics2D::OverlapCircle({at.x, at.y}, wallCollisionRadius, whatIsWall) != nullptr;
}

void Orbo_Gravity::Update() {
  engine::Vec2 v(engine::Input::acceleration().x, 0.0f);
  // Tilt is capped at length 1 before the frame time is applied: 1.5 becomes 1, while 0.4 stays.
  // At the default speed, 0.4 over a 0.02 second frame moves the object 0.4 units.
  if (glm::dot(v, v) > 1.0f) v = glm::normalize(v);
  v *= engine::Time::DeltaTime();
  if (!wallCollision) {
    transform().Translate(engine::Vec3(v * sensSpeed, 0.0f), engine::Space::Self);
    return;
  }
  if (!body) return;
  if (engine::Rigidbody2D* rigidbody = body->GetComponent<engine::Rigidbody2D>()) {
    // The sign of the world x stands in for the wall's side, which takes the shaft's middle to be
    // x = 0: a body at 8 is pushed with -100, one at -8 with +100.
    const bool rightOfMiddle = body->transform().position().x > 0.0f;
    rigidbody->AddForce({rightOfMiddle ? -kWallPush : kWallPush, 0.0f});
  }
}

void Orbo_Gravity::Reflect(engine::TypeBuilder<Orbo_Gravity>& t) {
  t.Field("sensSpeed", &Orbo_Gravity::sensSpeed)
      .Field("wallCollisionRadius", &Orbo_Gravity::wallCollisionRadius)
      .Field("whatIsWall", &Orbo_Gravity::whatIsWall)
      .Field("body", &Orbo_Gravity::body)
      .Field("gravityScale", &Orbo_Gravity::gravityScale)
      .Field("rigidbodyGravityScale", &Orbo_Gravity::rigidbodyGravityScale);
}

NIMBORA_REGISTER_COMPONENT(Orbo_Gravity, "Orbo_Gravity", engine::Component)
