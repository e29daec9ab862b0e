#include "app/autopilot/path_plan.h"

#include <algorithm>
#include <cstdlib>

namespace autopilot {

namespace {

// Surviving a row outweighs any number of pickups and any sideways travel along the way.
constexpr float kRowWorth = 1000.0f;
constexpr float kShiftCost = 0.05f;
constexpr float kCentreCost = 0.01f;
constexpr int kAimRows = 3;

// The top 24 bits of a draw, which a float holds exactly, scaled to between 0 and just under
// 0.001.
float Jitter(std::mt19937& random) {
  return static_cast<float>(random() >> 8) * (0.001f / 16777216.0f);
}

}  // namespace

void PathPlanner::Reserve(size_t cells) {
  m_value.reserve(cells);
  m_next.reserve(cells);
}

PathChoice PathPlanner::Plan(const ShaftGrid& grid, int currentLane, int reach, float pickupWeight,
                             std::mt19937& random) {
  const int lanes = grid.lanes, rows = grid.rows;
  m_value.assign(static_cast<size_t>(lanes * rows), 0.0f);
  m_next.assign(static_cast<size_t>(lanes * rows), 0);
  auto at = [lanes](int r, int l) { return static_cast<size_t>(r * lanes + l); };
  const float centre = 0.5f * static_cast<float>(lanes - 1);
  for (int r = rows - 1; r >= 0; --r) {
    for (int l = 0; l < lanes; ++l) {
      m_next[at(r, l)] = l;
      if (grid.Hazard(r, l)) continue;  // the path ends here: worth nothing further
      float best = 0.0f;
      int bestLane = l;
      if (r + 1 < rows) {
        // The lane straight below is in the range at no shift cost, so best always rises to 0 or
        // more and bestLane is a real choice.
        best = -1.0f;
        for (int n = std::max(0, l - reach); n <= std::min(lanes - 1, l + reach); ++n) {
          const float v = m_value[at(r + 1, n)] - kShiftCost * static_cast<float>(std::abs(n - l));
          if (v > best) {
            best = v;
            bestLane = n;
          }
        }
      }
      const float bonus = grid.Pickup(r, l) ? pickupWeight : 0.0f;
      // With 5 lanes centre is 2, so a free bottom cell in lane 0 without a pickup is worth 1000 -
      // 0.01 = 999.99.
      m_value[at(r, l)] =
          kRowWorth + bonus + best - kCentreCost * std::abs(static_cast<float>(l) - centre) / centre;
      m_next[at(r, l)] = bestLane;
    }
  }

  // From where the character is, the reachable start with the best path; ties go to a seeded pick.
  PathChoice choice;
  int lane = currentLane;
  float best = -1.0f;
  for (int l = std::max(0, currentLane - reach); l <= std::min(lanes - 1, currentLane + reach); ++l) {
    const float v =
        m_value[at(0, l)] - kShiftCost * static_cast<float>(std::abs(l - currentLane)) + Jitter(random);
    if (v > best) {
      best = v;
      lane = l;
    }
  }
  int freeRows = 0;
  // Stays 0 when even the chosen start is a hazard.
  for (int r = 0, l = lane; r < rows && !grid.Hazard(r, l); l = m_next[at(r, l)], ++r) ++freeRows;
  choice.freeRows = freeRows;
  // 16 rows give 3, 2 rows give 1; a single row also gives 1, but the walk below then takes no
  // step.
  choice.rows = std::max(1, std::min(kAimRows, rows - 1));
  for (int r = 0; r < choice.rows && r + 1 < rows; ++r) lane = m_next[at(r, lane)];
  choice.lane = lane;
  return choice;
}

}  // namespace autopilot
