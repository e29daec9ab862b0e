#pragma once
// The run manager's run state, for a test or a benchmark that puts a run where it needs it (a
// distance, a score, a speed, the time since the last pickup) instead of playing up to it:
//   test::RunState(*manager).m_TotalWorldDistance = 600.0f;
// The game itself reads the state only through the manager's properties.

#include "game/run/level_manager_dive.h"

struct RunStateAccess {
  explicit RunStateAccess(LevelManagerDive& run)
      : m_TimeToStart(run.m_TimeToStart),
        m_TotalWorldDistance(run.m_TotalWorldDistance),
        m_IsMoving(run.m_IsMoving),
        m_Speed(run.m_Speed),
        m_ScoreSpeed(run.m_ScoreSpeed),
        m_TimeSincePowerup(run.m_TimeSincePowerup),
        m_TimeSinceLastPremium(run.m_TimeSinceLastPremium),
        m_Multiplier(run.m_Multiplier),
        m_Score(run.m_Score) {}

  float& m_TimeToStart;
  float& m_TotalWorldDistance;
  bool& m_IsMoving;
  float& m_Speed;
  float& m_ScoreSpeed;
  float& m_TimeSincePowerup;
  float& m_TimeSinceLastPremium;
  int& m_Multiplier;
  int& m_Score;
};

namespace test {
inline RunStateAccess RunState(LevelManagerDive& run) {
  return RunStateAccess(run);
}
}  // namespace test
