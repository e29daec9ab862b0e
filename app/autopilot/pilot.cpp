#include "app/autopilot/pilot.h"

#include <algorithm>
#include <cmath>

#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"

namespace autopilot {

namespace {

// Plans assume a little less sideways speed than the tilt gives, so that a ramped tilt keeps up.
constexpr float kReachSafety = 0.8f;

}  // namespace

PilotSkill PilotSkill::AtLevel(float level) {
  // A player soon learns to look further down the screen and to react sooner, and then gains
  // slowly: half of the scale takes a beginner nearly 60 % of the way.
  const float l = std::pow(std::clamp(level, 0.0f, 1.0f), 0.8f);
  PilotSkill skill;
  skill.lookAhead = 4.0f + (skill.lookAhead - 4.0f) * l;
  skill.reactionSeconds = 0.5f + (skill.reactionSeconds - 0.5f) * l;
  return skill;
}

Pilot::Pilot(engine::ScriptedInputSource& input, uint32_t seed, PilotSkill skill)
    : m_input(input), m_skill(skill), m_random(seed) {
  m_view.lookAhead = skill.lookAhead;
}

float Pilot::NextLookIn() {
  // Reactions vary from look to look between 70 % and 130 % of the pilot's average.
  const float u = static_cast<float>(m_random() >> 8) / 16777216.0f;
  return m_skill.reactionSeconds * (0.7f + 0.6f * u);
}

void Pilot::Look(float x, float y, float speed, float sensitivity) {
  LookAtShaft(y, m_view, m_grid);
  const float rowSeconds = m_view.rowStep / speed;
  const float crossable = sensitivity * m_skill.maxTilt * kReachSafety * rowSeconds;
  // Rounded down to whole lanes: sensitivity 50, tilt 0.3 and 0.1 seconds a row cross 50 * 0.3 *
  // 0.8 * 0.1 = 1.2 units, one lane of width 1.
  const int reach = std::max(0, static_cast<int>(crossable / m_view.laneStep));
  const PathChoice choice =
      m_planner.Plan(m_grid, m_grid.NearestLane(x), reach, m_skill.pickupWeight, m_random);
  m_targetX = m_grid.LaneX(choice.lane);
  // The floor of 0.1 seconds bounds the velocity that Update gets by dividing by this time.
  m_aimSeconds = std::max(rowSeconds * static_cast<float>(choice.rows), 0.1f);
  m_seen = true;
}

void Pilot::Prepare(float xMin, float xMax) {
  ShaftViewSettings view = m_view;
  view.xMin = xMin;
  view.xMax = xMax;
  ReserveShaftView(view, m_grid);
  m_planner.Reserve(m_grid.hazard.capacity());
}

void Pilot::Update(float dt) {
  float wanted = 0.0f;
  const LevelManagerDive* run = LevelManagerDive::Instance();
  const CharacterControllerDive* controller = run ? run->characterController.get() : nullptr;
  if (run && controller && run->IsMoving()) {
    const engine::Vec3 position = controller->transform().position();
    const float y = controller->Character() ? controller->Character()->transform().position().y : position.y;
    const float sensitivity = std::max(controller->AccelSens(), 1.0f);
    m_view.xMin = controller->boundary.xMin;
    m_view.xMax = controller->boundary.xMax;
    m_untilLook -= dt;
    if (m_skill.holdX) {
      m_targetX = std::clamp(*m_skill.holdX, m_view.xMin, m_view.xMax);
      m_aimSeconds = 0.3f;
    } else if (!m_seen || m_untilLook <= 0.0f) {
      Look(position.x, y, std::max(run->Speed(), run->minSpeed), sensitivity);
      m_untilLook = NextLookIn();
    }
    const float velocity = (m_targetX - position.x) / m_aimSeconds;
    wanted = std::clamp(velocity / sensitivity, -m_skill.maxTilt, m_skill.maxTilt);
  } else {
    m_seen = false;
    // Before the run moves, the view is sized for its corridor, so that the looks in it allocate
    // nothing.
    if (controller) Prepare(controller->boundary.xMin, controller->boundary.xMax);
  }
  const float change = m_skill.tiltRate * dt;
  m_tilt += std::clamp(wanted - m_tilt, -change, change);
  m_input.SetAcceleration(engine::Vec3(m_tilt, 0.0f, -std::sqrt(1.0f - m_tilt * m_tilt)));
}

}  // namespace autopilot
