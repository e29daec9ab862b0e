#pragma once
// Practice: runs that offer one level part of one theme at every stage, so that a content author
// can try the part out over and over. The choice holds for the process (the window's --practice);
// the run manager asks for it when a first run takes up its theme.

#include <string>
#include <string_view>

#include "game/frame/theme_data_dive.h"

struct PracticeChoice {
  std::string theme;  // the theme's name
  std::string part;   // a part's file as the theme names it, or that file's name without ".json"
};

class PracticeRun {
 public:
  // "The Great Canyon:stage0_slalom". Throws std::invalid_argument for text without a theme and
  // a part on either side of a ':'.
  static PracticeChoice Parse(std::string_view text);

  static void Select(PracticeChoice choice);
  static void Clear();
  // The choice in force; null outside practice.
  static const PracticeChoice* Current();
};

// The theme as practice plays it: its templates, sky and coins, with `part` as the only part of
// every stage. Throws std::invalid_argument, listing the theme's parts, when it has no such part
// or when the part is too short to follow itself (six of it must outrun the trolley's recycling).
// A part whose text cannot be read is a ContentError naming the file.
ThemeDataDive PracticeView(const ThemeDataDive& theme, std::string_view part);
