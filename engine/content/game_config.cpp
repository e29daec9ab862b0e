/*
 * Reads and checks the game's settings and boots the game from them. BootGame goes from settings
 * to layer names, collision matrix and start scene; an exception in one step keeps the later ones
 * from running, so the scene is requested only once the rest has loaded.
 */
#include "engine/content/game_config.h"

#include "engine/app/application.h"
#include "engine/content/json_file.h"
#include "engine/content/layers.h"
#include "engine/content/scene_manager.h"
#include "engine/physics/collision_matrix.h"
#include "engine/reflect/content_error.h"
#include "engine/reflect/key_check.h"

namespace engine {

GameConfig GameConfig::Load(const std::string& contentPath) {
  GameConfig config;
  config.file = contentPath + "/game.json";
  const nlohmann::json doc = ReadJsonFile(config.file);
  if (!doc.is_object()) throw ContentError(config.file, "", "", "expected an object of settings");
  CheckKeys(doc, {"startScene", "headlessFrameLimit"}, config.file, "");
  // The order of the tests matters: `[]` on a const document needs the key to exist, and
  // get<std::string>() throws the JSON library's own error for other types.
  if (!doc.contains("startScene") || !doc["startScene"].is_string() ||
      !IsValidContentName(doc["startScene"].get<std::string>()))
    throw ContentError(config.file, "", "startScene", "expected the name of the scene the game starts in");
  config.startScene = doc["startScene"].get<std::string>();
  if (doc.contains("headlessFrameLimit")) {
    const nlohmann::json& limit = doc["headlessFrameLimit"];
    // Compared as long long so that 5000000000 is refused rather than cut down by get<int>()
    // below. 600 passes; 0 and 600.0 do not.
    if (!limit.is_number_integer() || limit.get<long long>() <= 0 || limit.get<long long>() > 100000000)
      throw ContentError(config.file, "", "headlessFrameLimit",
                         "expected a positive whole number, found " + limit.dump());
    config.headlessFrameLimit = limit.get<int>();
  }
  return config;
}

GameConfig BootGame() {
  const std::string content = Application::StreamingContentPath();
  GameConfig config = GameConfig::Load(content);
  Layers::Load(content);
  CollisionMatrix::Load(content).Apply();
  SceneManager::Get().LoadScene(config.startScene);
  return config;
}

}  // namespace engine
