#pragma once
// The run fixture with the shipped canyon theme loaded in place of its own parts, a character
// that can be hit, and plays of whole runs steered by the pilot, by nothing or at random.

#include <cstdint>
#include <memory>

#include "app/autopilot/pilot.h"
#include "engine/input/scripted_input_source.h"
#include "game/run/run_fixture.h"

struct RunResult {
  float distance = 0.0f;
  int stage = 0;  // the highest stage opened
  int hits = 0;
  int coins = 0;
  int frames = 0;
  bool died = false;
  float steepestTilt = 0.0f;       // in g, as the game read it
  float largestTiltChange = 0.0f;  // between two frames
  uint64_t trace = 0;              // a hash of the tilt and the character's place in every frame
  bool operator==(const RunResult&) const = default;
};

enum class Steering { None, Random, Pilot };

class CanyonRunFixture : public RunFixture {
 public:
  static constexpr int kMaxFrames = 30 * 150;  // two and a half minutes of play

 protected:
  void SetUp() override;
  void TearDown() override;
  // Plays one run until the last life is lost or the frame limit; once per fixture.
  RunResult Play(Steering steering, uint32_t seed, autopilot::PilotSkill skill = {},
                 int maxFrames = kMaxFrames);

  std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
  std::string previousContent;
};

// Plays one run in a world of its own, made and taken down around it.
RunResult PlayFresh(Steering steering, uint32_t seed, autopilot::PilotSkill skill = {},
                    int maxFrames = CanyonRunFixture::kMaxFrames);
