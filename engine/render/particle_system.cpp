#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

void ParticleSystem::Awake() {
  // The low bit is forced on because xorshift never leaves a state of 0: NextUnit would then
  // return 0 for ever.
  m_random = randomSeed != 0 ? randomSeed : static_cast<uint32_t>(InstanceId() * 2654435761u) | 1u;
  if (!GetComponent<ParticleRenderer>()) sceneObject().AddComponent<ParticleRenderer>();
}

void ParticleSystem::OnEnable() {
  Engine::Get().GetSystem<RenderSystem>().Register(*this);
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Engine::Get().GetSystem<RenderSystem>().Unregister(*this);
  Stop(true);
}

void ParticleSystem::ReserveParticles() {
  m_particles.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
}

void ParticleSystem::Play() {
  if (m_paused) {
    m_paused = false;
    return;
  }
  if (m_playing && m_emitting) return;  // already running: keeps its cycle
  // A negative cap is raised to 0 first, as a cast to size_t would turn it into a huge request.
  m_particles.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
  m_playing = true;
  m_emitting = true;
  // The first burst waits for the next Simulate, after the existing particles have moved, so it
  // starts unmoved.
  m_burstDue = true;
  m_cycleTime = 0.0f;
  m_emitCarry = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  m_emitting = false;
  m_paused = false;
  m_playing = false;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  if (m_playing) m_paused = true;
}

void ParticleSystem::Clear() {
  m_particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
  const int n = std::min(size, particleCount());
  if (n <= 0 || !buffer) return 0;
  std::copy_n(m_particles.begin(), n, buffer);
  return n;
}

void ParticleSystem::SetParticles(const Particle* buffer, int count) {
  // A negative count becomes 0 and empties the effect, as a null buffer does.
  const int n = std::clamp(count, 0, std::max(main.maxParticles, 0));
  if (!buffer) {
    m_particles.clear();
    return;
  }
  m_particles.assign(buffer, buffer + n);
}

Renderer* ParticleSystem::renderer() const {
  return GetComponent<ParticleRenderer>();
}

float ParticleSystem::NextUnit() {
  // xorshift32: the effect's own stream, so effects never disturb the game's random draws.
  m_random ^= m_random << 13;
  m_random ^= m_random >> 17;
  m_random ^= m_random << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
  // 1.
  return static_cast<float>(m_random >> 8) / 16777216.0f;
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
  const float spread = std::clamp(shape.spreadDegrees, 0.0f, 360.0f) * kDeg2Rad;
  // Centred on up: a spread of 90 degrees gives angles from -45 to 45.
  const float angle = (NextUnit() - 0.5f) * spread;
  // The square root keeps the disc evenly filled: a draw of 0.25 gives half the radius, which
  // encloses a quarter of the area.
  const float r = shape.radius * std::sqrt(NextUnit());
  const float a = NextUnit() * 6.2831853f;
  Vec3 direction(-std::sin(angle), std::cos(angle), 0.0f);  // around local up
  Vec3 offset(r * std::cos(a), r * std::sin(a), 0.0f);
  Particle p;
  if (main.simulationSpace == SimulationSpace::World) {
    direction = transform().TransformDirection(direction);
    offset = transform().TransformPoint(offset);
  }
  p.position = offset;
  p.velocity = direction * main.startSpeed;
  p.startSize = main.startSize;
  p.startColor = main.startColor;
  p.startLifetime = main.startLifetime;
  p.remainingLifetime = main.startLifetime;
  m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (m_paused) return;
  for (Particle& p : m_particles) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so this step's gravity already counts in the move.
    p.velocity.y -= 9.81f * main.gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                    m_particles.end());
  if (!m_playing || !m_emitting) {
    // A finished one-shot effect counts as playing until its last particle is gone.
    if (!m_emitting && m_particles.empty()) m_playing = false;
    return;
  }
  if (m_burstDue) {
    m_burstDue = false;
    Emit(emission.burstCount);
  }
  const float duration = std::max(main.duration, 1e-3f);
  float remaining = dt;
  // Emission follows the cycle: a looping effect bursts again at each new cycle.
  while (remaining > 0.0f && m_emitting) {
    const float step = std::min(remaining, duration - m_cycleTime);
    // Fractions carry over between steps: at 10 per second and steps of 0.04 s the carry goes 0.4,
    // 0.8, 1.2, then one particle leaves and 0.2 stays.
    m_emitCarry += std::max(emission.rateOverTime, 0.0f) * step;
    const int n = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(n);
    Emit(n);
    m_cycleTime += step;
    remaining -= step;
    // With a duration of 5, a cycle time of 4.9 and a dt of 0.3, the first pass uses 0.1, a
    // looping effect bursts, and the second pass spends 0.2 in the new cycle.
    if (m_cycleTime >= duration) {
      if (main.loop) {
        m_cycleTime = 0.0f;
        Emit(emission.burstCount);
      } else {
        m_emitting = false;
      }
    }
  }
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::ParticleSystem, "ParticleSystem", engine::Component)
NIMBORA_REGISTER_COMPONENT(engine::ParticleRenderer, "ParticleRenderer", engine::Renderer)
