#pragma once
// The content invariants of a theme's level data, which the run relies on without checking
// them: found here, before a run, by `nimbora content check` and by the tests.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/frame/theme_data_dive.h"

// One broken invariant: the file at fault, the key inside it, what is wrong.
struct ContentFault {
  std::string file;
  std::string key;
  std::string problem;

  std::string Text() const;  // "file: key: problem"
};

// What a part must leave open for the character: a gap at every height, and each gap within
// steering reach of the gaps above it at the stage's top speed.
struct PassabilityRule {
  float characterWidth = 2.5f;      // the widest character; its height is taken as the same
  float corridorHalfWidth = 12.0f;  // the character's centre stays within this of the centre line
  // Sideways speed a player can hold: a steady tilt of about 0.14 g at the default sensitivity
  // 85, well below the 85 units a second of a full 1 g tilt.
  float steerSpeed = 12.0f;
  float topSpeed = 10.0f;  // the run's top speed; every stage reaches it (stage 0 after 63 m)
  float step = 0.1f;       // height between two examined rows
};

// A hazard of a placed object as an axis-aligned box in the part's coordinates.
struct HazardBox {
  float minX, minY, maxX, maxY;
  size_t element;  // index into listOfLevelParts
};

// The boxes that hurt: colliders on the OBSTACLE and ENEMY layers of each placed template,
// turned by the placement. Birds fly across and are left out: they are dodged by timing.
std::vector<HazardBox> PartHazards(const StLevelPartCollection& part,
                                   const std::vector<PooledObjects>& templates);

// "" when the character can pass the part from some open place at its top, else the first
// height at which it cannot and why.
std::string PassabilityFault(const StLevelPartCollection& part, const std::vector<HazardBox>& hazards,
                             const PassabilityRule& rule = {});

// "" when `after` can be passed from wherever `before` can leave the character at its bottom
// (hazards of `before` near its bottom still reach into the first rows of `after`); heights in
// the fault are those of `after`.
std::string SeamFault(const StLevelPartCollection& before, const std::vector<HazardBox>& beforeHazards,
                      const StLevelPartCollection& after, const std::vector<HazardBox>& afterHazards,
                      const PassabilityRule& rule = {});

// Every broken invariant of a loaded theme; themeFile names the theme's own file.
std::vector<ContentFault> CheckTheme(const ThemeDataDive& theme, const std::string& themeFile);

// Every run manager of a scene's JSON (nested objects included) must hold six trolleys.
std::vector<ContentFault> CheckRunManagerTrolleys(const nlohmann::json& scene, const std::string& sceneFile);
