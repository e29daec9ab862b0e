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

// Every broken invariant of a loaded theme; themeFile names the theme's own file.
std::vector<ContentFault> CheckTheme(const ThemeDataDive& theme, const std::string& themeFile);

// Every run manager of a scene's JSON (nested objects included) must hold six trolleys.
std::vector<ContentFault> CheckRunManagerTrolleys(const nlohmann::json& scene, const std::string& sceneFile);
