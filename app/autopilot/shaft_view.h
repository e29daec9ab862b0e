#pragma once
// ShaftView: what a player sees of the shaft below the character, as a grid of lanes across the
// corridor and rows down to a look-ahead depth, each cell marked as hurting or paying.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider2D;
}

namespace autopilot {

// What may lie in the view: a collider on a layer looked for, with the box around it.
struct SeenCollider {
  const engine::Collider2D* collider;
  engine::Vec2 min, max;
};

struct ShaftGrid {
  float xMin = 0.0f;
  float laneStep = 1.0f;
  float rowStep = 1.0f;
  int lanes = 0;
  int rows = 0;
  // Row 0 is level with the character; row r lies r row steps below it.
  std::vector<uint8_t> hazard;  // rows x lanes
  std::vector<uint8_t> pickup;
  std::vector<SeenCollider> seen;  // a look's working list, kept so that a look allocates nothing

  bool Hazard(int row, int lane) const { return hazard[static_cast<size_t>(row * lanes + lane)] != 0; }
  bool Pickup(int row, int lane) const { return pickup[static_cast<size_t>(row * lanes + lane)] != 0; }
  float LaneX(int lane) const { return xMin + static_cast<float>(lane) * laneStep; }
  int NearestLane(float x) const;
};

struct ShaftViewSettings {
  float xMin = -12.0f;  // the corridor the character's centre stays in
  float xMax = 12.0f;
  float laneStep = 1.0f;
  float rowStep = 1.0f;
  float lookAhead = 16.0f;  // world units below the character
  // The character's box and the room kept around it.
  float characterSize = 2.5f;
  float margin = 0.5f;
};

// Reads the colliders on the hazard and pickup layers around the cells below `characterY`
// through the engine's 2D overlap queries; reuses the grid's storage.
void LookAtShaft(float characterY, const ShaftViewSettings& settings, ShaftGrid& grid);

// Sizes the grid's storage for every look with these settings, before the first.
void ReserveShaftView(const ShaftViewSettings& settings, ShaftGrid& grid);

}  // namespace autopilot
