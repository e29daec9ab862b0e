#pragma once
// One line of the binary store's local table of best scores, ordered best first.

#include <string>

struct HighscoreEntry_Dive {
  std::string name;
  int score = 0;

  // Negative when this entry ranks before the other (a higher score), 0 for equal scores.
  int CompareTo(const HighscoreEntry_Dive& other) const {
    return other.score < score ? -1 : (other.score > score ? 1 : 0);
  }
};
