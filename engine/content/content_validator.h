#pragma once
// Checks a content folder without running the game: the settings, the layer names, and every
// scene and template, each built in an engine of its own where no component wakes.

#include <string>
#include <vector>

namespace engine {

struct ContentReport {
  int scenes = 0;
  int templates = 0;
  std::vector<std::string> faults;  // one line each, naming file, object and field; no repeats
};

// openedScenes: the scenes the program opens by name besides the start scene of game.json; each
// must be a scene file of the folder.
ContentReport ValidateContent(const std::string& contentPath,
                              const std::vector<std::string>& openedScenes = {});

}  // namespace engine
