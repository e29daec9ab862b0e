#pragma once
// PlanLane: the lane of the shaft grid a pilot steers for, found by looking for the path down
// through the free cells that goes deepest and, among those, passes the most pickups.

#include <cstdint>
#include <random>
#include <vector>

#include "app/autopilot/shaft_view.h"

namespace autopilot {

struct PathChoice {
  int lane = 0;      // the lane to be in after `rows` rows
  int rows = 1;      // how many rows away that is
  int freeRows = 0;  // rows the best path stays free of hazards, counted from row 0
};

class PathPlanner {
 public:
  // reach: lanes the character can cross between two rows; pickupWeight: how much a pickup is
  // worth against a lane of sideways travel.
  PathChoice Plan(const ShaftGrid& grid, int currentLane, int reach, float pickupWeight,
                  std::mt19937& random);
  // Sizes the planner for grids of up to `cells` cells, before the first plan.
  void Reserve(size_t cells);

 private:
  std::vector<float> m_value;  // rows x lanes: the best path's worth from that cell down
  std::vector<int> m_next;     // the lane of the row below that path takes
};

}  // namespace autopilot
