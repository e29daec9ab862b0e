#pragma once
// Which object layers touch which in 2D physics, from <content>/collisions.json:
//   {"ignore": [["Character", "Invincible"], ["Coin", "Obstacle"]]}
// Every pair of layers not listed collides; layers are named as in layers.json. A content
// folder without the file lets every layer touch every other.

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct CollisionMatrix {
  static constexpr const char* kFileName = "collisions.json";

  std::string file;  // empty when the defaults were taken
  // Layer numbers of the pairs that never touch, in file order.
  std::vector<std::pair<int, int>> ignored;

  bool Ignores(int layerA, int layerB) const;

  // Raises ContentError for a broken file or a layer name that layers.json does not know, naming
  // the entry at fault. The layer names must be loaded first.
  static CollisionMatrix Load(const std::string& contentPath);
  // Sets every layer pair of the current engine's 2D physics: the listed pairs apart, all touch.
  void Apply() const;
};

}  // namespace engine
