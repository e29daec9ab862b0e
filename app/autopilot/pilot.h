#pragma once
// Pilot: plays a dive as a player would. Each frame it looks at the shaft below the character,
// plans a path down through the gaps (taking halos and power-ups when that is safe) and holds a
// sideways tilt towards it, changed no faster than a hand could. It acts only through the input.

#include <cstdint>
#include <optional>
#include <random>

#include "app/autopilot/path_plan.h"
#include "app/autopilot/shaft_view.h"
#include "engine/input/scripted_input_source.h"

namespace autopilot {

// How well the pilot plays: a short look-ahead and a slow reaction end runs earlier.
struct PilotSkill {
  float lookAhead = 16.0f;       // world units below the character it looks at
  float reactionSeconds = 0.1f;  // between two looks at the shaft, on average
  float tiltRate = 2.0f;         // g a second the tilt can change by
  float maxTilt = 0.3f;          // the steepest tilt it holds, in g
  float pickupWeight = 20.0f;    // a pickup against one lane of sideways travel
  // When set, it steers to this x and stays there whatever comes: a player who holds still.
  std::optional<float> holdX;

  // From a beginner (0: looks 4 units ahead, half a second between looks) to the defaults (1).
  static PilotSkill AtLevel(float level);
};

class Pilot {
 public:
  Pilot(engine::ScriptedInputSource& input, uint32_t seed, PilotSkill skill = {});

  // Before each frame: looks when its reaction time has passed, and sets the tilt the frame reads.
  // Outside a moving run it lets the device lie flat.
  void Update(float dt);

  float tilt() const { return m_tilt; }
  float targetX() const { return m_targetX; }
  const ShaftGrid& grid() const { return m_grid; }

 private:
  void Prepare(float xMin, float xMax);
  void Look(float x, float y, float speed, float sensitivity);
  float NextLookIn();

  engine::ScriptedInputSource& m_input;
  PilotSkill m_skill;
  std::mt19937 m_random;
  ShaftViewSettings m_view;
  ShaftGrid m_grid;
  PathPlanner m_planner;
  float m_tilt = 0.0f;
  float m_targetX = 0.0f;
  float m_aimSeconds = 0.3f;  // how soon the plan wants to be at its target
  float m_untilLook = 0.0f;
  bool m_seen = false;
};

}  // namespace autopilot
