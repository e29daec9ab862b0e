#pragma once
// TargetedParticles: draws the live particles of its emitter to the interface's loot point, so a
// reward seems to fly into the purse.

#include <array>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"

class TargetedParticles : public engine::Component {
  NIMBORA_COMPONENT(TargetedParticles)
 public:
  static constexpr int k_MaxParticles = 20;
  // Particles this near the target stay where they are.
  static constexpr float k_ArrivedDistance = 0.1f;

  engine::Ref<engine::SceneObject> target;
  float speed = 1.0f;  // seconds over which a particle closes the whole gap
  std::array<engine::Particle, k_MaxParticles> particleUnit;
  engine::Ref<engine::ParticleSystem> particleSystem;

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<TargetedParticles>& t);
};
