#include "app/autopilot/shaft_view.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.h"
#include "game/obstacles/collision_layers.h"

namespace autopilot {

namespace {

constexpr int kHazardMask = (1 << OBSTACLE) | (1 << ENEMY);
constexpr int kPickupMask = (1 << COIN) | (1 << POWERUP);

}  // namespace

int ShaftGrid::NearestLane(float x) const {
  const int lane = static_cast<int>(std::lround((x - xMin) / laneStep));
  return std::clamp(lane, 0, lanes - 1);
}

void LookAtShaft(float characterY, const ShaftViewSettings& settings, ShaftGrid& grid) {
  grid.xMin = settings.xMin;
  grid.laneStep = settings.laneStep;
  grid.rowStep = settings.rowStep;
  grid.lanes = static_cast<int>(std::floor((settings.xMax - settings.xMin) / settings.laneStep)) + 1;
  grid.rows = std::max(1, static_cast<int>(std::ceil(settings.lookAhead / settings.rowStep)));
  const size_t cells = static_cast<size_t>(grid.lanes * grid.rows);
  grid.hazard.assign(cells, 0);
  grid.pickup.assign(cells, 0);
  // A cell is the character's box where it would be, grown by the margin; it spans the gap to
  // the next row so that nothing thin slips between two examined heights.
  const engine::Vec2 hazardBox(settings.characterSize + 2.0f * settings.margin,
                               settings.characterSize + settings.rowStep);
  const engine::Vec2 pickupBox(settings.characterSize, settings.rowStep);
  for (int r = 0; r < grid.rows; ++r) {
    const float y = characterY - static_cast<float>(r) * settings.rowStep;
    for (int l = 0; l < grid.lanes; ++l) {
      const engine::Vec2 at(grid.LaneX(l), y);
      const size_t cell = static_cast<size_t>(r * grid.lanes + l);
      grid.hazard[cell] = engine::Physics2D::OverlapBox(at, hazardBox, 0.0f, kHazardMask) != nullptr;
      grid.pickup[cell] = engine::Physics2D::OverlapBox(at, pickupBox, 0.0f, kPickupMask) != nullptr;
    }
  }
}

}  // namespace autopilot
