#pragma once
// A particle effect: a simple emitter (a burst and a steady rate, from a disc, in a spread of
// directions around the object's up) whose live particles fly, fall and fade. Play, stop, the
// main module's loop, and the live particles read into and written back from a caller's buffer.
// It draws through the ParticleRenderer on the same object (added when content gave none).

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"

namespace engine {

struct Particle {
  Vec3 position{0.0f};  // world units (local to the emitter in local simulation space)
  Vec3 velocity{0.0f};
  float startSize = 1.0f;
  Color startColor;
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
};

enum class SimulationSpace { Local, World };
template <>
struct EnumNames<SimulationSpace> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<SimulationSpace, const char*> kNames[] = {{SimulationSpace::Local, "local"},
                                                                       {SimulationSpace::World, "world"}};
};

struct ParticleMainModule {
  float duration = 5.0f;  // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor;
  float gravityModifier = 0.0f;  // times 9.81 units per second squared, downwards
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  static void Reflect(TypeBuilder<ParticleMainModule>& t) {
    t.Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime);
  }
};

struct ParticleEmissionModule {
  float rateOverTime = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles at the start of every cycle
  static void Reflect(TypeBuilder<ParticleEmissionModule>& t) {
    t.Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("burstCount", &ParticleEmissionModule::burstCount);
  }
};

struct ParticleShapeModule {
  float radius = 0.0f;           // particles start in a disc of this radius
  float spreadDegrees = 360.0f;  // directions around the object's up; 360 is every direction
  static void Reflect(TypeBuilder<ParticleShapeModule>& t) {
    t.Field("radius", &ParticleShapeModule::radius)
        .Field("spreadDegrees", &ParticleShapeModule::spreadDegrees);
  }
};

class ParticleSystem : public Component {
  NIMBORA_COMPONENT(ParticleSystem)
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  uint32_t randomSeed = 0;  // 0: a seed of its own, fixed for a given creation order

  void Play();
  // Room for the most particles the effect keeps (main.maxParticles), made at once: a loader
  // calls it so that the first play or emission in the middle of a run allocates nothing.
  void ReserveParticles();
  // Stops emitting; live particles fly on unless `clear` is set.
  void Stop(bool clear = false);
  void Pause();
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return m_playing && !m_paused; }
  bool isPaused() const { return m_paused; }
  bool isEmitting() const { return m_playing && !m_paused && m_emitting; }
  bool IsAlive() const { return m_playing || !m_particles.empty(); }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  float time() const { return m_cycleTime; }

  // Copies up to `size` live particles into `buffer`; returns how many were copied.
  int GetParticles(Particle* buffer, int size) const;
  // Replaces the live particles with the first `count` of `buffer` (at most maxParticles).
  void SetParticles(const Particle* buffer, int count);
  const std::vector<Particle>& particles() const { return m_particles; }

  // The renderer on the same object that draws the particles.
  Renderer* renderer() const;

  // One simulation step, called by the render system.
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::StopEmitting)
        .Op("Clear", &ParticleSystem::Clear);
  }

 private:
  void StopEmitting() { Stop(false); }
  void EmitOne();
  float NextUnit();  // [0, 1)

  std::vector<Particle> m_particles;
  bool m_playing = false;
  bool m_paused = false;
  bool m_emitting = false;
  bool m_burstDue = false;
  float m_cycleTime = 0.0f;
  float m_emitCarry = 0.0f;
  uint32_t m_random = 0;
};

// Draws the live particles of the effect on the same object.
class ParticleRenderer : public Renderer {
  NIMBORA_COMPONENT(ParticleRenderer)
 public:
  RendererKind kind() const override { return RendererKind::Particles; }
  ParticleSystem* system() const { return GetComponent<ParticleSystem>(); }
};

}  // namespace engine
