#pragma once
// What the program needs to know about the game before it opens a scene, from
// <content>/game.json: {"startScene": "Start", "headlessFrameLimit": 600}.

#include <string>

namespace engine {

struct GameConfig {
  std::string file;
  std::string startScene;
  // Frames the headless runner plays when no count is given and the game does not quit first.
  int headlessFrameLimit = 600;

  // Raises ContentError for a missing or broken file, naming the key at fault.
  static GameConfig Load(const std::string& contentPath);
};

// Boots the game from the current content folder into the current engine: the layer names,
// which layers collide, then the start scene. Raises ContentError for broken content, before any scene opens.
GameConfig BootGame();

}  // namespace engine
