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

namespace {

// The cells of a block of the grid are boxes of one size at lane and row steps smaller than the
// box, so together they cover one box spanning the block. Nothing in that box: nothing in any
// of the cells, found with one query. Something: each quarter is asked the same, down to the cells
// themselves, so the grid comes out as if every cell had been asked. Blocks are asked only about
// the colliders' bounds, which is cheap and never misses one; a single cell is asked exactly.
class BlockQuery {
 public:
  BlockQuery(const ShaftGrid& grid, float characterY, engine::Vec2 cellBox, int mask,
             std::vector<uint8_t>& cells)
      : m_grid(grid), m_top(characterY), m_box(cellBox), m_mask(mask), m_cells(cells) {}

  void Mark(int row0, int row1, int lane0, int lane1) {
    const float left = m_grid.LaneX(lane0), right = m_grid.LaneX(lane1);
    const float upper = m_top - static_cast<float>(row0) * m_grid.rowStep;
    const float lower = m_top - static_cast<float>(row1) * m_grid.rowStep;
    const engine::Vec2 centre(0.5f * (left + right), 0.5f * (upper + lower));
    const engine::Vec2 size(right - left + m_box.x, upper - lower + m_box.y);
    if (!engine::Physics2D::OverlapBoxBounds(centre, size, m_mask)) return;
    if (row0 == row1 && lane0 == lane1) {
      if (engine::Physics2D::OverlapBox(centre, size, 0.0f, m_mask))
        m_cells[static_cast<size_t>(row0 * m_grid.lanes + lane0)] = 1;
      return;
    }
    // Into quarters (halves of a block one cell wide or high): where hazards lie in bands, as
    // ledges and walls do, this reaches the cells in fewer queries than halving again and again.
    const int laneMid = (lane0 + lane1) / 2, rowMid = (row0 + row1) / 2;
    const bool splitLanes = lane1 > lane0, splitRows = row1 > row0;
    Mark(row0, rowMid, lane0, laneMid);
    if (splitLanes) Mark(row0, rowMid, laneMid + 1, lane1);
    if (splitRows) Mark(rowMid + 1, row1, lane0, laneMid);
    if (splitLanes && splitRows) Mark(rowMid + 1, row1, laneMid + 1, lane1);
  }

 private:
  const ShaftGrid& m_grid;
  float m_top;
  engine::Vec2 m_box;
  int m_mask;
  std::vector<uint8_t>& m_cells;
};

void MarkCells(const ShaftGrid& grid, float characterY, engine::Vec2 cellBox, int mask,
               std::vector<uint8_t>& cells) {
  BlockQuery query(grid, characterY, cellBox, mask, cells);
  if (cellBox.x >= grid.laneStep && cellBox.y >= grid.rowStep) {
    query.Mark(0, grid.rows - 1, 0, grid.lanes - 1);
    return;
  }
  // Cells smaller than the steps leave gaps between them that a block's box would cover.
  for (int r = 0; r < grid.rows; ++r)
    for (int l = 0; l < grid.lanes; ++l) query.Mark(r, r, l, l);
}

}  // namespace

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
  MarkCells(grid, characterY, hazardBox, kHazardMask, grid.hazard);
  MarkCells(grid, characterY, pickupBox, kPickupMask, grid.pickup);
}

}  // namespace autopilot
