#pragma once
// One row of a games server's board, as the server sends it and the game reads it.

#include <cstdint>
#include <string>

namespace app {

struct BoardEntry {
  int64_t rank = 0;
  int64_t player = 0;
  std::string name;
  double value = 0.0;  // the run's score, or its distance in metres
};

}  // namespace app
