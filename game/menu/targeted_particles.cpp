/*
 * Start moves the target to the loot point taken from the settings. Each Update then copies live
 * particles into a fixed buffer, moves them part of the way to the target and writes them back.
 * Without a particle system or a target, Update does nothing.
 */
#include "game/menu/targeted_particles.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/framework/settings_manager.h"

void TargetedParticles::Start() {
  particleSystem = GetComponent<engine::ParticleSystem>();
  if (!particleSystem) engine::Log::Error("TargetedParticles needs a particle emitter on its object", this);
  if (!target) {
    engine::Log::Error("TargetedParticles has no target to fly to", this);
    return;
  }
  if (const auto* settings = RuraDARizoravor::System::SettingsManager::Instance()) {
    const engine::Vec2 point = settings->UiLootParticleTarget();
    target->transform().SetPosition(engine::Vec3(point.x, point.y, 0.0f));
  } else {
    engine::Log::Warning("TargetedParticles found no settings manager: the target keeps its place", this);
  }
}

void TargetedParticles::Update() {
  if (!particleSystem || !target) return;
  engine::Vec3 goal = target->transform().position();
  // Particles simulated in the emitter's own space must be drawn to the target as seen from it.
  if (particleSystem->main.simulationSpace == engine::SimulationSpace::Local)
    goal = particleSystem->transform().InverseTransformPoint(goal);

  // The step is a share of the gap that is left, so particles slow down as they come near: speed
  // 0.5 and a frame of 0.02 s give 0.04. A larger speed value means slower flight, and zero or
  // less jumps to the goal at once. The clamp keeps a long frame from overshooting.
  const float step = speed > 0.0f ? std::clamp(engine::Time::DeltaTime() / speed, 0.0f, 1.0f) : 1.0f;
  const int count = particleSystem->GetParticles(particleUnit.data(), k_MaxParticles);
  for (int i = 0; i < count; ++i) {
    engine::Particle& particle = particleUnit[i];
    if (glm::distance(particle.position, goal) > k_ArrivedDistance)
      particle.position += (goal - particle.position) * step;
  }
  particleSystem->SetParticles(particleUnit.data(), count);
}

void TargetedParticles::Reflect(engine::TypeBuilder<TargetedParticles>& t) {
  t.Field("target", &TargetedParticles::target).Field("speed", &TargetedParticles::speed);
}

NIMBORA_REGISTER_COMPONENT(TargetedParticles, "TargetedParticles", engine::Component)
