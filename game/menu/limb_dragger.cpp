/*
 * Drags a physics body by the point where the pointer took it. Update reads the mouse or a touch,
 * picks a body on the press and stores the pointer's world position; FixedUpdate turns the gap
 * between that position and the grabbed point into a velocity. The two share m_dragged,
 * m_grabLocal and m_pointerWorld, so physics steps between two frames steer to the last position
 * read. Letting go empties m_dragged, which ends the steering.
 */
#include "game/menu/limb_dragger.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace {

engine::Vec2 Rotated(engine::Vec2 v, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

LimbDragger::Pointer LimbDragger::ReadPointer() {
  Pointer pointer;
  if (engine::Input::GetMouseButton(0)) {
    pointer.held = true;
    pointer.pressed = engine::Input::GetMouseButtonDown(0);
    pointer.screen = engine::Input::mousePosition();
    return pointer;
  }
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // An ended touch is passed over, so another finger still on the screen can be the pointer in
    // the same frame.
    if (touch.phase == engine::TouchPhase::Ended) continue;
    pointer.held = true;
    pointer.pressed = touch.phase == engine::TouchPhase::Began;
    pointer.screen = touch.position;
    break;
  }
  return pointer;
}

engine::Camera* LimbDragger::ViewCamera() const {
  return camera ? camera.get() : engine::Camera::Main();
}

engine::Rigidbody2D* LimbDragger::Pick(engine::Vec2 world) {
  const int count = engine::Physics2D::OverlapCircleNonAlloc(world, pickRadius, m_hits, layerMask);
  engine::Rigidbody2D* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    engine::Rigidbody2D* body = m_hits[i]->attachedRigidbody();
    if (!body || body->bodyType != engine::RigidbodyType2D::Dynamic) continue;
    const float d = glm::distance(body->position(), world);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = body;
    }
  }
  return nearest;
}

void LimbDragger::Update() {
  const Pointer pointer = ReadPointer();
  if (!pointer.held) {
    m_dragged.reset();
    return;
  }
  const engine::Camera* view = ViewCamera();
  if (!view) {
    engine::Log::Error("LimbDragger has no camera to place the pointer in the world", this);
    return;
  }
  const engine::Vec3 world = view->ScreenToWorldPoint(engine::Vec3(pointer.screen, 0.0f));
  m_pointerWorld = engine::Vec2(world.x, world.y);
  // Only a press picks a body: a pointer put down on empty space and then moved over a limb takes
  // nothing.
  if (pointer.pressed) {
    m_dragged = Pick(m_pointerWorld);
    // The offset is turned back by the body's rotation so that it stays fixed to the limb. On a
    // body turned by 90 degrees a world offset of (0, 1) is kept as (1, 0), and FixedUpdate turns
    // it forward again.
    if (m_dragged) m_grabLocal = Rotated(m_pointerWorld - m_dragged->position(), -m_dragged->rotation());
  }
}

void LimbDragger::FixedUpdate() {
  engine::Rigidbody2D* body = m_dragged.get();
  if (!body) return;
  // The point the limb was taken by is steered, not its centre: it turns about its joint until
  // that point lies under the pointer.
  const engine::Vec2 grabbed = body->position() + Rotated(m_grabLocal, body->rotation());
  engine::Vec2 velocity = (m_pointerWorld - grabbed) * followRate;
  const float speed = glm::length(velocity);
  // Scaling keeps the direction. At the default values a gap of 2 asks for speed 50, which is cut
  // by 0.8 to 40; a gap of 0.4 asks for 10 and passes unchanged.
  if (speed > maxSpeed) velocity *= maxSpeed / speed;
  body->WakeUp();
  body->SetVelocity(velocity);
}

void LimbDragger::Reflect(engine::TypeBuilder<LimbDragger>& t) {
  t.Field("camera", &LimbDragger::camera)
      .Field("layerMask", &LimbDragger::layerMask)
      .Field("pickRadius", &LimbDragger::pickRadius)
      .Field("followRate", &LimbDragger::followRate)
      .Field("maxSpeed", &LimbDragger::maxSpeed);
}

NIMBORA_REGISTER_COMPONENT(LimbDragger, "LimbDragger", engine::Component)
