#pragma once
// LimbDragger: lets the mouse or a finger take hold of the menu ragdoll's limbs. A press picks
// the nearest dynamic body under the pointer; while held, the point it was taken by is steered
// to the pointer through the body's velocity, so the joints and the other limbs follow as
// physics would have them.

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

class LimbDragger : public engine::Component {
  NIMBORA_COMPONENT(LimbDragger)
 public:
  engine::Ref<engine::Camera> camera;  // empty: the main camera
  int layerMask = engine::Physics2D::kAllLayers;
  float pickRadius = 0.5f;   // world units around the pointer in which a limb can be taken
  float followRate = 25.0f;  // per second: how much of the gap to the pointer is closed
  float maxSpeed = 40.0f;    // world units per second, so a fast flick cannot tear the ragdoll

  // The body being dragged, empty while nothing is held.
  engine::Rigidbody2D* dragged() const { return m_dragged.get(); }

  void Update() override;
  void FixedUpdate() override;

  static void Reflect(engine::TypeBuilder<LimbDragger>& t);

 private:
  struct Pointer {
    bool held = false;
    bool pressed = false;  // went down this frame
    engine::Vec2 screen{0.0f};
  };
  static Pointer ReadPointer();
  engine::Camera* ViewCamera() const;
  engine::Rigidbody2D* Pick(engine::Vec2 world);

  std::array<engine::Collider2D*, 16> m_hits{};
  engine::Ref<engine::Rigidbody2D> m_dragged;
  engine::Vec2 m_grabLocal{0.0f};  // the point taken, from the body's position, unturned
  engine::Vec2 m_pointerWorld{0.0f};
};
