#include "app/autopilot/shaft_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/collider2d.h"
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

// The most colliders a look lists at once; a crowd of this many or more is asked cell by cell.
constexpr size_t kMostSeen = 256;

// The grid's lanes and rows for the settings.
void LayOut(const ShaftViewSettings& settings, ShaftGrid& grid) {
  grid.xMin = settings.xMin;
  grid.laneStep = settings.laneStep;
  grid.rowStep = settings.rowStep;
  grid.lanes = static_cast<int>(std::floor((settings.xMax - settings.xMin) / settings.laneStep)) + 1;
  grid.rows = std::max(1, static_cast<int>(std::ceil(settings.lookAhead / settings.rowStep)));
}

// The cells of a block of the grid are boxes of one size at lane and row steps smaller than the
// box, so together they cover one box spanning the block. Nothing's bounds meet that box: nothing
// in any of the cells. Something's do: each quarter is asked the same, down to the cells, which
// are asked exactly, so the grid comes out as if every cell had been queried. The colliders are
// found once for the whole view; the blocks only look through that short list.
class BlockQuery {
 public:
  BlockQuery(const ShaftGrid& grid, float characterY, engine::Vec2 cellBox,
             const std::vector<SeenCollider>& seen, std::vector<uint8_t>& cells)
      : m_grid(grid), m_top(characterY), m_box(cellBox), m_seen(seen), m_cells(cells) {}

  void Mark(int row0, int row1, int lane0, int lane1) {
    const float left = m_grid.LaneX(lane0), right = m_grid.LaneX(lane1);
    const float upper = m_top - static_cast<float>(row0) * m_grid.rowStep;
    const float lower = m_top - static_cast<float>(row1) * m_grid.rowStep;
    const engine::Vec2 centre(0.5f * (left + right), 0.5f * (upper + lower));
    const engine::Vec2 size(right - left + m_box.x, upper - lower + m_box.y);
    const engine::Vec2 lo = centre - 0.5f * size, hi = centre + 0.5f * size;
    const bool single = row0 == row1 && lane0 == lane1;
    bool found = false;
    for (const SeenCollider& s : m_seen) {
      if (s.max.x < lo.x || s.min.x > hi.x || s.max.y < lo.y || s.min.y > hi.y) continue;
      if (single && !s.collider->OverlapBox(centre, size)) continue;
      found = true;
      break;
    }
    if (!found) return;
    if (single) {
      m_cells[static_cast<size_t>(row0 * m_grid.lanes + lane0)] = 1;
      return;
    }
    // Into quarters (halves of a block one cell wide or high): where hazards lie in bands, as
    // ledges and walls do, this reaches the cells in fewer steps than halving again and again.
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
  const std::vector<SeenCollider>& m_seen;
  std::vector<uint8_t>& m_cells;
};

// The colliders whose bounds meet the box covering every cell; false when there are more than
// the list holds, so that the caller asks cell by cell instead.
bool SeeView(const ShaftGrid& grid, float characterY, engine::Vec2 cellBox, int mask,
             std::vector<SeenCollider>& seen) {
  const float left = grid.LaneX(0) - 0.5f * cellBox.x, right = grid.LaneX(grid.lanes - 1) + 0.5f * cellBox.x;
  const float top = characterY + 0.5f * cellBox.y;
  const float bottom = characterY - static_cast<float>(grid.rows - 1) * grid.rowStep - 0.5f * cellBox.y;
  std::array<engine::Collider2D*, kMostSeen> found{};
  const int count = engine::Physics2D::OverlapBoxBoundsNonAlloc(
      {0.5f * (left + right), 0.5f * (top + bottom)}, {right - left, top - bottom}, found, mask);
  if (count >= static_cast<int>(found.size())) return false;
  seen.clear();
  for (int i = 0; i < count; ++i) {
    SeenCollider s{found[static_cast<size_t>(i)], {}, {}};
    if (s.collider->Bounds(s.min, s.max)) seen.push_back(s);
  }
  return true;
}

void MarkCells(const ShaftGrid& grid, float characterY, engine::Vec2 cellBox, int mask,
               std::vector<SeenCollider>& seen, std::vector<uint8_t>& cells) {
  if (!SeeView(grid, characterY, cellBox, mask, seen)) {
    // A crowd too large for the list: every cell is asked of the physics world itself.
    for (int r = 0; r < grid.rows; ++r)
      for (int l = 0; l < grid.lanes; ++l) {
        const engine::Vec2 centre(grid.LaneX(l), characterY - static_cast<float>(r) * grid.rowStep);
        if (engine::Physics2D::OverlapBox(centre, cellBox, 0.0f, mask))
          cells[static_cast<size_t>(r * grid.lanes + l)] = 1;
      }
    return;
  }
  BlockQuery query(grid, characterY, cellBox, seen, cells);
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
  LayOut(settings, grid);
  const size_t cells = static_cast<size_t>(grid.lanes * grid.rows);
  grid.hazard.assign(cells, 0);
  grid.pickup.assign(cells, 0);
  // A cell is the character's box where it would be, grown by the margin; it spans the gap to
  // the next row so that nothing thin slips between two examined heights.
  const engine::Vec2 hazardBox(settings.characterSize + 2.0f * settings.margin,
                               settings.characterSize + settings.rowStep);
  const engine::Vec2 pickupBox(settings.characterSize, settings.rowStep);
  MarkCells(grid, characterY, hazardBox, kHazardMask, grid.seen, grid.hazard);
  MarkCells(grid, characterY, pickupBox, kPickupMask, grid.seen, grid.pickup);
}

void ReserveShaftView(const ShaftViewSettings& settings, ShaftGrid& grid) {
  ShaftGrid laidOut;
  LayOut(settings, laidOut);
  const size_t cells = static_cast<size_t>(laidOut.lanes * laidOut.rows);
  grid.hazard.reserve(cells);
  grid.pickup.reserve(cells);
  grid.seen.reserve(kMostSeen - 1);
}

}  // namespace autopilot
