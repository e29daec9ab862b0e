// The path planner on small drawn shafts: '#' hurts, 'o' pays, '.' is open; the top line is
// level with the character, which starts in the lane marked by `from`.

#include "app/autopilot/path_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

autopilot::ShaftGrid Draw(const std::vector<std::string>& lines) {
  autopilot::ShaftGrid grid;
  grid.lanes = static_cast<int>(lines[0].size());
  grid.rows = static_cast<int>(lines.size());
  for (const std::string& line : lines)
    for (char c : line) {
      grid.hazard.push_back(c == '#');
      grid.pickup.push_back(c == 'o');
    }
  return grid;
}

// The lane the best path is in three rows below the character.
int LaneAfter(const std::vector<std::string>& lines, int from, int reach, float pickupWeight = 20.0f) {
  std::mt19937 random(1);
  autopilot::PathPlanner planner;
  return planner.Plan(Draw(lines), from, reach, pickupWeight, random).lane;
}

}  // namespace

TEST(PathPlanTest, ItSteersForTheGapItCanReach) {
  const struct {
    const char* why;
    std::vector<std::string> shaft;
    int from, reach, lane;
  } cases[] = {
      {"a gap to the right", {".......", ".......", ".......", "#####..", "#####.."}, 1, 2, 5},
      {"stays in an open lane", {".......", ".......", ".......", ".......", "......."}, 3, 1, 3},
      // The nearer gap is closed further down; the far one stays open.
      {"the gap that leads on", {".......", ".......", "...#...", "#.###..", "#####.."}, 3, 1, 5},
      {"out of a lane closing ahead", {"...", "...", "#..", "#.#", "#.#"}, 0, 1, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(LaneAfter(c.shaft, c.from, c.reach), c.lane) << c.why;
}

TEST(PathPlanTest, PickupsAreTakenOnlyWhereTheyAreSafe) {
  // Halos to the left, open all the way: worth the detour.
  EXPECT_EQ(LaneAfter({".....", ".....", ".....", "o....", "o...."}, 2, 1), 0);
  // Without worth, the pilot keeps its lane.
  EXPECT_EQ(LaneAfter({".....", ".....", ".....", "o....", "o...."}, 2, 1, 0.0f), 2);
  // Halos in a lane that is closed below them are left.
  EXPECT_EQ(LaneAfter({".....", ".....", ".....", "o....", "o....", "###.."}, 2, 1), 2);
}

TEST(PathPlanTest, WithNoWayThroughItGoesAsDeepAsItCan) {
  std::mt19937 random(1);
  autopilot::PathPlanner planner;
  const autopilot::PathChoice choice =
      planner.Plan(Draw({".....", ".....", "..#..", "###.#", "#####"}), 1, 1, 20.0f, random);
  EXPECT_EQ(choice.freeRows, 4);
  EXPECT_EQ(choice.lane, 3);
}
