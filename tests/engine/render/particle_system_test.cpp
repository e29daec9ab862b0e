/*
 * Tests the life of a particle effect: when it starts, emits, stops and clears, and how its
 * particles move and pass through a caller's buffer. Make builds the effect on an inactive object;
 * the test adjusts further settings and activates it, which starts playing unless playOnAwake is
 * off. Steps of known length then make the emitted counts predictable.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* Make(bool loop, float duration, int burst, float rate, float lifetime) {
    SceneObject* o = SceneObject::Create("fx");
    // Inactive before the component is added, so activation, and with it playing on awake, comes
    // only after the settings are in place.
    o->SetActive(false);
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->main.loop = loop;
    fx->main.duration = duration;
    fx->main.startLifetime = lifetime;
    fx->emission.burstCount = burst;
    fx->emission.rateOverTime = rate;
    return fx;
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeWithABurstAndGetsARenderer) {
  ParticleSystem* fx = Make(false, 1.0f, 5, 0.0f, 0.5f);
  fx->sceneObject().SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  ASSERT_NE(fx->renderer(), nullptr);
  EXPECT_EQ(fx->renderer()->kind(), RendererKind::Particles);
  engine.Step(0.1f);
  EXPECT_EQ(fx->particleCount(), 5);
}

TEST_F(ParticleSystemTest, OneShotStopsPlayingWhenItsParticlesHaveDied) {
  ParticleSystem* fx = Make(false, 1.0f, 3, 10.0f, 0.5f);
  fx->main.playOnAwake = false;
  fx->sceneObject().SetActive(true);
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  engine.StepFrames(10, 0.1f);  // 1 s: the cycle ends, the last particles still fly
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_GT(fx->particleCount(), 0);
  // The last particles were emitted by 1 s and live 0.5 s, so 0.6 s more sees them gone. Playing
  // ends with them, not with the emission.
  engine.StepFrames(6, 0.1f);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingEffectBurstsEveryCycleUntilStopped) {
  ParticleSystem* fx = Make(true, 0.5f, 4, 0.0f, 10.0f);
  fx->sceneObject().SetActive(true);
  engine.StepFrames(10, 0.1f);  // bursts at 0, 0.5 and 1.0
  EXPECT_EQ(fx->particleCount(), 12);
  // Stops emission only. Had it gone on, the next second would have added two more bursts; the 10
  // s lifetime keeps the 12 from dying.
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive()) << "stopping leaves the live particles";
  engine.StepFrames(10, 0.1f);
  EXPECT_EQ(fx->particleCount(), 12);
  fx->Stop(true);
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SteadyRateEmitsPerSecondAndStopsAtMaxParticles) {
  ParticleSystem* fx = Make(true, 5.0f, 0, 20.0f, 10.0f);
  fx->main.maxParticles = 30;
  fx->sceneObject().SetActive(true);
  engine.StepFrames(10, 0.1f);
  EXPECT_EQ(fx->particleCount(), 20);
  // 20 per second would make 40 after this; the limit holds it at 30.
  engine.StepFrames(10, 0.1f);
  EXPECT_EQ(fx->particleCount(), 30);
}

TEST_F(ParticleSystemTest, ParticlesReadIntoAndWrittenBackFromACallersBuffer) {
  ParticleSystem* fx = Make(true, 5.0f, 25, 0.0f, 10.0f);
  fx->main.startSpeed = 0.0f;
  fx->sceneObject().SetActive(true);
  engine.Step(0.02f);
  ASSERT_EQ(fx->particleCount(), 25);

  Particle buffer[20];
  const int n = fx->GetParticles(buffer, 20);
  EXPECT_EQ(n, 20);
  for (int i = 0; i < n; ++i) buffer[i].position = Vec3(static_cast<float>(i), 1.0f, 0.0f);
  fx->SetParticles(buffer, n);
  EXPECT_EQ(fx->particleCount(), 20) << "writing back the count read drops the rest";
  Particle check[20];
  ASSERT_EQ(fx->GetParticles(check, 20), 20);
  EXPECT_EQ(check[7].position, Vec3(7, 1, 0));

  // Writing also obeys maxParticles, so 5 of the 20 are kept.
  fx->main.maxParticles = 5;
  fx->SetParticles(buffer, 20);
  EXPECT_EQ(fx->particleCount(), 5);
  // A null buffer or a negative count reads nothing and returns 0.
  EXPECT_EQ(fx->GetParticles(nullptr, 20), 0);
  EXPECT_EQ(fx->GetParticles(buffer, -3), 0);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticlesInWorldSpace) {
  ParticleSystem* fx = Make(true, 5.0f, 1, 0.0f, 10.0f);
  fx->main.simulationSpace = SimulationSpace::World;
  fx->main.startSpeed = 2.0f;
  fx->shape.spreadDegrees = 0.0f;  // straight up
  fx->main.gravityModifier = 0.0f;
  fx->transform().SetPosition({5, 0, 0});
  fx->sceneObject().SetActive(true);
  engine.Step(0.0f);  // the burst, not yet moved
  engine.Step(0.25f);
  ASSERT_EQ(fx->particleCount(), 1);
  EXPECT_NEAR(fx->particles()[0].position.x, 5.0f, 1e-5);
  EXPECT_NEAR(fx->particles()[0].position.y, 0.5f, 1e-5);
  fx->main.gravityModifier = 1.0f;
  engine.Step(0.25f);
  // Gravity changes the velocity before the move: 2 - 2.4525 = -0.4525, times 0.25 takes the
  // particle from 0.5 down to about 0.387.
  EXPECT_NEAR(fx->particles()[0].position.y, 0.5f + (2.0f - 9.81f * 0.25f) * 0.25f, 1e-5);
}

TEST_F(ParticleSystemTest, DisablingClearsAndReenablingPlaysAgain) {
  ParticleSystem* fx = Make(true, 1.0f, 3, 0.0f, 10.0f);
  fx->sceneObject().SetActive(true);
  engine.Step(0.1f);
  fx->sceneObject().SetActive(false);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  fx->sceneObject().SetActive(true);
  engine.Step(0.1f);
  // 3, not 6: the first burst was cleared on deactivation and activation begins a new cycle.
  EXPECT_EQ(fx->particleCount(), 3);
}
