/*
 * Runs a particle flight inside a real engine and reads the emitter's particle buffer to see where
 * the particles went. The constructor stores the loot point in the settings component; MakeEmitter
 * then builds an emitter that gives off nothing by itself. Tests that use it step one frame before
 * adding particles, so the target already sits at the loot point, then add them with Place or Emit
 * and step again.
 */
#include "game/menu/targeted_particles.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/framework/settings_manager.h"

using namespace engine;
using RuraDARizoravor::System::SettingsManager;

namespace {

constexpr float kFrame = 0.02f;
const Vec3 kLootPoint{3.0f, 4.0f, 0.0f};

class TargetedParticlesTest : public ::testing::Test {
 protected:
  TargetedParticlesTest() {
    // Repeats the x and y of kLootPoint; change both together, since the distance checks measure
    // from that constant.
    SceneObject::Create("Settings")->AddComponent<SettingsManager>()->SetUiLootParticleTarget({3.0f, 4.0f});
  }

  // An emitter of still particles that live long enough for the flight; the flight starts with
  // the next frame.
  TargetedParticles* MakeEmitter(SimulationSpace space, Vec3 place = Vec3(0.0f)) {
    target = SceneObject::Create("LootAnchor");
    SceneObject* object = SceneObject::Create("Reward");
    object->transform().SetPosition(place);
    // Kept inactive until target and speed are assigned, so the flight's first active frame finds
    // both.
    object->SetActive(false);
    effect = object->AddComponent<ParticleSystem>();
    effect->main.playOnAwake = false;
    effect->main.loop = false;
    effect->main.startSpeed = 0.0f;
    // The longest run is 400 frames of 0.02 s, or 8 s, so no particle expires and changes a count.
    effect->main.startLifetime = 100.0f;
    effect->main.simulationSpace = space;
    effect->emission.rateOverTime = 0.0f;
    auto* flight = object->AddComponent<TargetedParticles>();
    flight->target = target;
    flight->speed = 0.5f;
    object->SetActive(true);
    return flight;
  }

  void Place(const std::vector<Vec3>& positions) {
    std::vector<Particle> particles(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
      particles[i].position = positions[i];
      particles[i].remainingLifetime = particles[i].startLifetime = 100.0f;
    }
    effect->SetParticles(particles.data(), static_cast<int>(particles.size()));
  }

  Engine engine;
  SceneObject* target = nullptr;
  ParticleSystem* effect = nullptr;
};

}  // namespace

TEST_F(TargetedParticlesTest, TheTargetIsPutAtTheDevicesLootPointAndParticlesCloseInByFrameTimeOverSpeed) {
  MakeEmitter(SimulationSpace::World);
  engine.Step(kFrame);
  EXPECT_EQ(target->transform().position(), kLootPoint);

  // Each particle starts 10 units from the loot point along one axis, so one frame covers 0.04 *
  // 10 = 0.4.
  Place({{-7.0f, 4.0f, 0.0f}, {3.0f, -6.0f, 0.0f}});
  engine.Step(kFrame);  // 0.02 / 0.5: four hundredths of the gap
  ASSERT_EQ(effect->particleCount(), 2);
  EXPECT_NEAR(effect->particles()[0].position.x, -7.0f + 0.4f, 1e-4f);
  EXPECT_NEAR(effect->particles()[1].position.y, -6.0f + 0.4f, 1e-4f);

  // The gap shrinks to 0.96 of itself per frame, so 10 units fall below 0.1 after about 113
  // frames.
  engine.StepFrames(300, kFrame);
  for (const Particle& p : effect->particles()) EXPECT_LE(glm::distance(p.position, kLootPoint), 0.1f);
}

TEST_F(TargetedParticlesTest, AParticleWithinATenthOfTheTargetIsLeftWhereItIs) {
  MakeEmitter(SimulationSpace::World);
  engine.Step(kFrame);
  // The offset is about 0.092 long, inside the limit although its two parts add up to 0.13.
  const Vec3 near = kLootPoint + Vec3(0.06f, -0.07f, 0.0f);
  const Vec3 justOut = kLootPoint + Vec3(0.11f, 0.0f, 0.0f);
  Place({near, justOut});
  engine.Step(kFrame);
  EXPECT_EQ(effect->particles()[0].position, near);
  EXPECT_LT(effect->particles()[1].position.x, justOut.x);
}

TEST_F(TargetedParticlesTest, MoreThanTwentyLiveParticlesAreCutToTwenty) {
  MakeEmitter(SimulationSpace::World);
  engine.Step(kFrame);
  effect->Emit(35);
  engine.Step(kFrame);
  EXPECT_EQ(effect->particleCount(), 20);
  // 20 + 3 makes 23 live particles, which shows that the cut is repeated and not made just once.
  effect->Emit(3);
  engine.Step(kFrame);
  EXPECT_EQ(effect->particleCount(), 20);
}

TEST_F(TargetedParticlesTest, ParticlesOfALocalEmitterReachTheTargetInTheWorld) {
  MakeEmitter(SimulationSpace::Local, Vec3(-20.0f, 10.0f, 0.0f));
  engine.Step(kFrame);
  effect->Emit(5);
  engine.StepFrames(400, kFrame);
  ASSERT_EQ(effect->particleCount(), 5);
  // A local emitter stores positions relative to itself, so they are converted to world space
  // before measuring.
  for (const Particle& p : effect->particles())
    EXPECT_LE(glm::distance(effect->transform().TransformPoint(p.position), kLootPoint), 0.1f);
}

TEST_F(TargetedParticlesTest, WithoutAnEmitterItSaysSoAndDoesNothing) {
  LogCapture log;
  SceneObject* object = SceneObject::Create("Bare");
  object->AddComponent<TargetedParticles>()->target = SceneObject::Create("Anchor");
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TargetedParticles needs a particle emitter on its object"));
}
