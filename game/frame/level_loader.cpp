/*
 * Passes the scene name on to OpenSceneNow and ignores whether it opened.
 */
#include "game/frame/level_loader.h"

#include "game/frame/scene_opening.h"

void LevelLoader::LoadLevel(const std::string& name) {
  OpenSceneNow(name);
}

NIMBORA_REGISTER_COMPONENT(LevelLoader, "LevelLoader", engine::Component)
