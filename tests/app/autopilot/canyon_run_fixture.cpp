/*
 * Plays whole runs of the canyon theme and measures them. SetUp points the engine at the shipped
 * content and the scripted input; Play then builds the world, starts the run and steps it frame by
 * frame, steering before each frame and measuring after it. One seed feeds the engine's random
 * numbers, the pilot and the random tilt, so a run can be repeated exactly. PlayFresh wraps one
 * Play in a fixture of its own, so that runs compared with each other do not share a world.
 */
#include "app/autopilot/canyon_run_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "game/frame/theme_data_dive.h"

namespace {

constexpr int kCharacterLayer = 11;

// Mixes in the float's raw bits, so even a difference in the last bit changes the trace. Each
// result is the next call's input, so the order of the calls counts too.
uint64_t Mix(uint64_t hash, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return (hash ^ bits) * 1099511628211ull;
}

// The stage is the number of thresholds passed: 650 is beyond 400 and 600, which gives 2. Exactly
// 400 still gives 0, as the comparison is strict.
int StageAt(float distance) {
  const float opens[] = {400.0f, 600.0f, 900.0f, 1200.0f, 1500.0f};
  return static_cast<int>(
      std::count_if(std::begin(opens), std::end(opens), [&](float d) { return distance > d; }));
}

// A player who tilts the device to a new random angle every half second.
class RandomTilt {
 public:
  explicit RandomTilt(uint32_t seed) : m_random(seed) {}
  float Next() {
    // Draws on calls 0, 15, 30 and so on, and repeats the tilt in between. The top 24 bits of the
    // draw, divided by 2^24, give a fraction from 0 up to 1, which is moved to between -0.3 and
    // 0.3; a fraction of 0.75 becomes a tilt of 0.15.
    if (m_frames++ % 15 == 0) m_tilt = (static_cast<float>(m_random() >> 8) / 16777216.0f - 0.5f) * 0.6f;
    return m_tilt;
  }

 private:
  std::mt19937 m_random;
  float m_tilt = 0.0f;
  int m_frames = 0;
};

}  // namespace

void CanyonRunFixture::SetUp() {
  RunFixture::SetUp();
  // Saved before it is overwritten, because the path is static and would otherwise stay changed
  // for later tests.
  previousContent = engine::Application::StreamingContentPath();
  engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  engine::Input::SetSource(input);
}

void CanyonRunFixture::TearDown() {
  engine::Application::SetStreamingContentPath(previousContent);
  RunFixture::TearDown();
}

RunResult CanyonRunFixture::Play(Steering steering, uint32_t seed, autopilot::PilotSkill skill,
                                 int maxFrames) {
  Build();
  // Seeded after Build, so random numbers drawn while building cannot shift the run.
  engine::Random::InitState(seed);
  engine::SceneObject& diver =
      RuraDARizoravor::Data::DataManager::Instance()->characterLibrary.characters[0]->sceneObject();
  diver.AddComponent<engine::CircleCollider2D>()->radius = 1.0f;
  diver.SetLayer(kCharacterLayer);
  controller->boundary = {-12.0f, 12.0f};
  manager->LoadTheme(ReadThemeFile(std::string(NIMBORA_CONTENT_DIR) + "/themes/The Great Canyon.json"));
  // The theme is loaded already: Begin must not look it up, the first start must still be fresh.
  manager->SetIsFirstRun(false);
  manager->Begin();
  manager->SetIsFirstRun(true);
  manager->StartCountdown();
  // The countdown gets at most 200 frames, and they do not count towards the result's frames.
  for (int i = 0; i < 200 && !manager->IsMoving(); ++i) Frames(1);

  autopilot::Pilot pilot(*input, seed, skill);
  RandomTilt random(seed);
  RunResult result;
  int lives = controller->CurrentLife();
  float previousTilt = 0.0f;
  for (; result.frames < maxFrames && controller->CurrentLife() > 0; ++result.frames) {
    switch (steering) {
      case Steering::None:
        break;
      case Steering::Random:
        input->SetAcceleration({random.Next(), 0.0f, -1.0f});
        break;
      case Steering::Pilot:
        pilot.Update(kFrame);
        break;
    }
    Frames(1);
    // Read back from the engine, so the figures show the tilt the game got, whichever steering set
    // it.
    const float tilt = engine::Input::acceleration().x;
    result.steepestTilt = std::max(result.steepestTilt, std::abs(tilt));
    result.largestTiltChange = std::max(result.largestTiltChange, std::abs(tilt - previousTilt));
    previousTilt = tilt;
    result.trace = Mix(result.trace, engine::Input::acceleration().x);
    result.trace = Mix(result.trace, controller->transform().position().x);
    // Only losses are added up: lives going 3, 2, 3, 1 make 1 + 0 + 2 = 3 hits.
    if (controller->CurrentLife() < lives) result.hits += lives - controller->CurrentLife();
    lives = controller->CurrentLife();
  }
  result.distance = manager->WorldDistance();
  result.stage = StageAt(result.distance);
  result.coins = controller->Coins();
  // False when the frame limit ended the run with lives left.
  result.died = controller->CurrentLife() == 0;
  return result;
}

RunResult PlayFresh(Steering steering, uint32_t seed, autopilot::PilotSkill skill, int maxFrames) {
  // A fixture cannot be created without a TestBody, so this one has an empty body. Run makes the
  // SetUp and TearDown calls that the test framework would otherwise make.
  struct OnePlay : CanyonRunFixture {
    void TestBody() override {}
    RunResult Run(Steering steering, uint32_t seed, autopilot::PilotSkill skill, int maxFrames) {
      SetUp();
      const RunResult result = Play(steering, seed, skill, maxFrames);
      TearDown();
      return result;
    }
  };
  return OnePlay().Run(steering, seed, skill, maxFrames);
}
